#include "AdFixture.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ads::test {
namespace {

/// The last layer of the draw list, where the SDK draws over every canvas.
std::vector<std::string> OverlayTexts(World& world) {
    std::vector<std::string> texts;
    const std::vector<UiCanvasDraw> layers = CollectDrawList(world);
    if (layers.empty() || layers.back().canvas) return texts;
    for (const UiDrawItem& item : layers.back().items) {
        if (item.kind == UiDrawItem::Kind::Text) texts.push_back(item.text);
    }
    return texts;
}

TEST_F(AdFixture, ABannerAndAShownVideoAreDrawnOverEverything) {
    StartSdk();
    EXPECT_TRUE(OverlayTexts(world).empty());  // nothing shown, nothing drawn

    sdk->CreateBanner(kBanner, BannerPosition::TopLeft);
    Run(2.0f);
    ASSERT_TRUE(sdk->banners()[0].visible());
    EXPECT_EQ(OverlayTexts(world), std::vector<std::string>{"Advertisement"});

    sdk->RequestRewardedVideo(kVideo, {});
    Run(2.0f);
    sdk->ShowRewardedVideo(kVideo, "");
    ASSERT_TRUE(sdk->fullScreen().shown());
    const std::vector<std::string> texts = OverlayTexts(world);
    ASSERT_EQ(texts.size(), 4u);  // banner, heading, countdown, close
    EXPECT_EQ(texts[1], "Rewarded video");
    EXPECT_EQ(texts[2].rfind("Reward in ", 0), 0u) << texts[2];
    EXPECT_EQ(texts[3], "X");
    // The close button is drawn where the SDK takes its tap.
    const std::vector<UiCanvasDraw> layers = CollectDrawList(world);
    const UiDrawItem& close = layers.back().items.end()[-2];
    EXPECT_EQ(close.rect.min, sdk->fullScreen().closeButton.min);
    EXPECT_EQ(close.rect.max, sdk->fullScreen().closeButton.max);
}

}  // namespace
}  // namespace engine::ads::test
