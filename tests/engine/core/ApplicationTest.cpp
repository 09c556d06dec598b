/*
 * Exercises how Application opens links, holds a quality level and takes a quit request. The link
 * tests install a callback with SetUrlOpener and then call OpenUrl, so the outcome shows in the
 * returned bool, the callback's own count and openedUrls(). One test reaches the object through a
 * World, while the others construct it alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Application, HandsLinksToTheOpenerUnchangedAndRecordsThem) {
    World world;
    Application& app = Application::Of(world);
    // Asking again for the same world has to give the same object, or an opener set through one
    // reference would be lost to the next caller.
    EXPECT_EQ(&Application::Of(world), &app);
    std::vector<std::string> opened;
    app.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string store = "https://store.example/details?id=com.example.game&hl=en";
    EXPECT_TRUE(app.OpenUrl(store));
    EXPECT_TRUE(app.OpenUrl("market://details?id=com.example.game"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], store);
    EXPECT_EQ(app.openedUrls(), opened);
}

TEST(Application, RefusesLinksThatAreNotWebOrStoreAddresses) {
    QuietLog quiet;
    Application app;
    int calls = 0;
    // The opener would accept whatever it is given, so a false result below can come from
    // OpenUrl's own check and not from the callback.
    app.SetUrlOpener([&](const std::string&) { return ++calls > 0; });
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "rm -rf /",
                            "https://a.example/x y", "https://a.example/\n--flag", "ftp://a.example"}) {
        EXPECT_FALSE(app.OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(Application, AFailingOpenerIsReportedAsFailure) {
    QuietLog quiet;
    Application app;
    app.SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.OpenUrl("https://a.example/privacy"));
}

TEST(Application, QualityLevelIsClampedToTheThreeLevels) {
    Application app;
    struct Case {
        int in, out;
        const char* name;
    };
    // Values past either end go to the nearest level: 7 becomes 2 and -3 becomes 0.
    for (Case c : {Case{1, 1, "medium"}, Case{2, 2, "high"}, Case{0, 0, "low"}, Case{7, 2, "high"},
                   Case{-3, 0, "low"}}) {
        app.SetQualityLevel(c.in);
        EXPECT_EQ(app.qualityLevel(), c.out) << c.in;
        EXPECT_STREQ(app.qualityName(), c.name) << c.in;
    }
}

TEST(Application, QuitIsRequestedNotImmediate) {
    Application app;
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace engine
