#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine::ads {

/// Where a banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

/// The player's consent to personal-data use as the network knows it.
enum class ConsentStatus { Unknown, Denied, DoNotTrack, PotentialWhitelist, Consented };
EC_ENUM_NAMES(ConsentStatus, {"Unknown", ConsentStatus::Unknown}, {"Denied", ConsentStatus::Denied},
              {"DoNotTrack", ConsentStatus::DoNotTrack},
              {"PotentialWhitelist", ConsentStatus::PotentialWhitelist},
              {"Consented", ConsentStatus::Consented})

/// Whether data-protection consent rules apply to this player; undetermined until the network knows.
enum class Applicability { Undetermined, Yes, No };
EC_ENUM_NAMES(Applicability, {"undetermined", Applicability::Undetermined}, {"yes", Applicability::Yes},
              {"no", Applicability::No})

/// How much the SDK itself writes to the log.
enum class SdkLogLevel { Debug, Info, None };

/// What the simulated viewer does with a rewarded video.
enum class VideoChoice { WatchToEnd, CloseEarly };
EC_ENUM_NAMES(VideoChoice, {"watchToEnd", VideoChoice::WatchToEnd}, {"closeEarly", VideoChoice::CloseEarly})

/// Who closes full-screen adverts: the simulated viewer after its delays, or the player's tap.
enum class AdViewer { Simulated, Player };
EC_ENUM_NAMES(AdViewer, {"simulated", AdViewer::Simulated}, {"player", AdViewer::Player})

/// The ad kinds a unit can be registered for.
enum class AdKind { Banner, Interstitial, RewardedVideo };

const char* ToString(ConsentStatus status);
const char* ToString(AdKind kind);
/// "True" / "False"; an undetermined value is written as nothing.
const char* ToString(Applicability value);

/// What the game passes when it starts the SDK.
struct SdkConfiguration {
    std::string adUnitId;
    std::vector<std::string> mediatedNetworks;
    bool allowLegitimateInterest = false;
    SdkLogLevel logLevel = SdkLogLevel::None;
};

/// A geographic location passed with a rewarded-video request, in degrees.
struct GeoLocation {
    double latitude = 0.0;
    double longitude = 0.0;
};

/// One request that went out to the network, kept so the game's tests can read what was asked.
struct AdRequest {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    std::string keywords;
    std::string userDataKeywords;
    std::vector<std::string> mediationSettings;
    bool hasLocation = false;
    GeoLocation location;
    std::string customerId;
    double sentAt = 0.0;  ///< SDK clock (real seconds) when it was sent
};

}  // namespace engine::ads
