#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/kit/ads/AdTypes.h"

namespace engine::ads {

/// A screen rectangle in pixels, origin bottom-left like pointer events.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 size() const { return max - min; }
};

/// What covers the whole screen right now. The renderer draws it; the SDK reads the taps on it.
struct FullScreenAd {
    enum class Kind { None, Interstitial, RewardedVideo, ConsentDialog };
    Kind kind = Kind::None;
    std::string adUnitId;
    ScreenRect area;           ///< the whole screen
    ScreenRect closeButton;    ///< top right; on the consent dialog it declines
    ScreenRect acceptButton;   ///< consent dialog only
    float secondsLeft = 0.0f;  ///< rewarded video: countdown to the reward; 0 once earned
    bool rewardEarned = false;
    std::string customData;  ///< what the game passed with the video's show

    bool shown() const { return kind != Kind::None; }
};

/// A created banner as the renderer sees it: a strip at its corner while visible.
struct BannerView {
    std::string adUnitId;
    BannerPosition position = BannerPosition::TopLeft;
    bool loaded = false;
    bool hidden = false;
    ScreenRect rect;

    bool visible() const { return loaded && !hidden; }
};

}  // namespace engine::ads
