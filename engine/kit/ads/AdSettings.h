#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/kit/ads/AdTypes.h"

namespace engine::ads {

/// A delay drawn uniformly from [min, max] real seconds.
struct DelayRange {
    float min = 0.0f;
    float max = 0.0f;
};

/// How the simulated network and viewer behave. No real network is reachable, so every outcome the
/// game has to handle (fill, failure, early close) is a setting. Times are real seconds: a network and
/// a video keep running while the game is paused.
struct AdSettings {
    /// Fixed seed for the SDK's own generator: the same requests then give the same outcomes.
    /// Without one each run differs (the shared generator is left alone).
    std::optional<uint32_t> seed;

    float fillRate = 1.0f;  ///< chance that a load is filled, 0..1
    DelayRange initDelay{0.5f, 0.5f};
    DelayRange loadDelay{1.0f, 2.0f};
    std::string noFillText = "No ads found.";
    /// Chance that a loaded video fails when shown (the failed-to-play event instead of the video).
    float playFailureRate = 0.0f;
    std::string playFailureText = "Video failed to play.";

    AdViewer viewer = AdViewer::Simulated;
    VideoChoice videoChoice = VideoChoice::WatchToEnd;
    float videoSeconds = 15.0f;        ///< length of a rewarded video (the countdown)
    float closeEarlyAfter = 3.0f;      ///< when the simulated viewer closes a video early
    float interstitialSeconds = 5.0f;  ///< how long the simulated viewer looks at an interstitial
    std::string rewardLabel = "Reward";
    float rewardAmount = 1.0f;

    Applicability gdprApplicable = Applicability::Undetermined;
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    DelayRange consentDialogDelay{0.5f, 0.5f};
    /// Non-empty: the consent dialog fails to load with this text.
    std::string consentDialogFailure;
    /// The simulated player's answer to a shown consent dialog; none: the dialog waits for the player.
    std::optional<bool> consentAnswer;
    float consentAnswerAfter = 1.0f;

    glm::vec2 bannerSize{320.0f, 50.0f};  ///< pixels
};

}  // namespace engine::ads
