/*
 * Turns the current advert state into UI draw items: a panel and label for each visible banner,
 * then the full-screen advert if one is shown. It changes nothing in the SDK and takes its
 * rectangles from BannerRect() and LayOut(), the same ones touches are tested against, so a button
 * is drawn where it reacts. Backdrops are appended before the texts and buttons that belong on
 * them.
 */
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"

namespace engine::ads {
namespace {

Rect ToRect(const ScreenRect& r) {
    return {r.min, r.max};
}

void Panel(std::vector<UiDrawItem>& items, const Rect& r, glm::vec4 color) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = r;
    item.visibleRect = r;
    item.color = color;
    items.push_back(std::move(item));
}

void Label(std::vector<UiDrawItem>& items, const Rect& r, std::string text, float pixels,
           glm::vec4 color = {1, 1, 1, 1}) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = r;
    item.text = std::move(text);
    item.fontPixels = pixels;
    item.alignment = TextAlignment::MiddleCenter;
    item.color = color;
    items.push_back(std::move(item));
}

// None has no heading and leaves the switch for the empty string. A new kind needs its own case
// here, or it is shown without a heading.
const char* Heading(FullScreenAd::Kind kind) {
    switch (kind) {
        case FullScreenAd::Kind::Interstitial:
            return "Advertisement";
        case FullScreenAd::Kind::RewardedVideo:
            return "Rewarded video";
        case FullScreenAd::Kind::ConsentDialog:
            return "May we show you personalised adverts?";
        case FullScreenAd::Kind::None:
            break;
    }
    return "";
}

}  // namespace

void AdSdk::AppendOverlay(const World& world, std::vector<UiDrawItem>& items) const {
    // At least 1, so that text sizes derived from it stay above zero even for a window of no
    // height.
    const float height = static_cast<float>(std::max(1, world.screen().height));
    for (const auto& [unit, banner] : banners_) {
        if (!banner.loaded || banner.hidden) continue;
        const Rect r = ToRect(BannerRect(banner.position));
        Panel(items, r, {0.15f, 0.15f, 0.2f, 0.95f});
        Label(items, r, "Advertisement", r.size().y * 0.45f, {0.9f, 0.9f, 0.6f, 1});
    }
    const FullScreenAd& ad = fullScreen();
    if (!ad.shown()) return;
    const Rect area = ToRect(ad.area);
    Panel(items, area, {0.02f, 0.02f, 0.05f, 0.96f});
    const glm::vec2 centre = (area.min + area.max) * 0.5f;
    // The unit for text size and spacing: 43.2 pixels on a screen 720 high. The heading takes one
    // such line above and one below the centre.
    const float line = height * 0.06f;
    Label(items,
          {centre - glm::vec2(area.size().x * 0.45f, line), centre + glm::vec2(area.size().x * 0.45f, line)},
          Heading(ad.kind), line);
    if (ad.kind == FullScreenAd::Kind::RewardedVideo) {
        // Rounded up, so 14.2 seconds read as 15 and 0.3 as 1; the text does not reach 0 while
        // time remains.
        const std::string countdown =
            ad.rewardEarned
                ? "Reward earned"
                : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
        // The band lies directly under the heading, from three lines to one line below the centre.
        // The minus sign in the second corner turns the subtraction into a step to the right: on
        // 1280 x 720 the band runs from (256, 230.4) to (1024, 316.8).
        Label(items,
              {centre - glm::vec2(area.size().x * 0.3f, 3 * line),
               centre - glm::vec2(-area.size().x * 0.3f, line)},
              countdown, line * 0.7f, {0.9f, 0.8f, 0.3f, 1});
    }
    const Rect close = ToRect(ad.closeButton);
    Panel(items, close, {0.85f, 0.85f, 0.85f, 1});
    // On the consent dialog the close button is the refusal, hence its different label.
    Label(items, close, ad.kind == FullScreenAd::Kind::ConsentDialog ? "No" : "X", close.size().y * 0.6f,
          {0.1f, 0.1f, 0.1f, 1});
    if (ad.kind == FullScreenAd::Kind::ConsentDialog) {
        const Rect accept = ToRect(ad.acceptButton);
        Panel(items, accept, {0.95f, 0.6f, 0.15f, 1});
        Label(items, accept, "Yes", accept.size().y * 0.6f, {0.1f, 0.1f, 0.1f, 1});
    }
}

}  // namespace engine::ads
