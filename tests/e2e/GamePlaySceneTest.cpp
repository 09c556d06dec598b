// The gameplay controller's rules, on the real gameplay scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScenePlanFile.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/DriveInput.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTap.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"

namespace {

using game::GameConstants;

class GamePlayScene : public e2e::GameWorld {
protected:
    void Start(int day, float timeScale = 1.0f) {
        world.time().timeScale = timeScale;
        StartDay(day);
        world.Frame(1.0f / 60.0f);
        play = game::GameManager::_instence->_GamePlayScript.get();
        ASSERT_NE(play, nullptr);
    }
    bool Active(const char* path) { return world.Find(path)->activeInHierarchy(); }
    engine::SceneObject& Obj(const char* path) { return *world.Find(path); }
    /// Frames until the predicate holds or `limit` seconds pass.
    template <class P>
    bool RunUntil(P done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !done(); ++i) world.Frame(1.0f / 60.0f);
        return done();
    }
    /// In the car and on the accelerator (a finger of its own) until the parking point's button shows.
    void DriveToTheMallHoldingThePedal() {
        play->OkButton_OnClick();
        play->CarEnterButton_OnClick();
        world.Frame(1.0f / 60.0f);
        engine::ui::Press(world, Obj("Canvas/VehicleControls/Accelerate"), 1);
        ASSERT_TRUE(RunUntil([&] { return Active("Canvas/HUD/CarExitButton"); }, 20.0f));
    }
    float Throttle() { return Obj("Car").GetComponent<engine::DriveInput>()->throttle; }
    std::string TextAt(const char* path) { return world.Find(path)->GetComponent<engine::Text>()->text; }

    game::GamePlayScript* play = nullptr;
};

/// The scene as built: every object in order with its name, tag, active flag, place and components.
void Outline(const engine::SceneObject& o, std::string& out) {
    const glm::vec3 p = o.transform().localPosition();
    const glm::vec3 f = o.transform().forward();
    out += o.name() + "|" + o.tag() + "|" + (o.activeSelf() ? "on" : "off") + "|" + std::to_string(p.x) +
           "," + std::to_string(p.y) + "," + std::to_string(p.z) + "|" + std::to_string(f.x) + "," +
           std::to_string(f.z) + "|";
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const engine::Component* c = o.component(i);
        out += (c->type() ? c->type()->name : std::string("?")) + (c->enabled() ? "+" : "-");
    }
    out += "{";
    for (size_t i = 0; i < o.childCount(); ++i) Outline(*o.child(i), out);
    out += "}";
}

TEST_F(GamePlayScene, LoadedAgainTheSceneIsBuiltAsAtItsFirstLoad) {
    std::ifstream in(EC_SOURCE_DIR "/assets/scenes/GamePlay.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto outline = [&] {
        std::string out;
        for (const engine::SceneObject* root : world.Roots()) Outline(*root, out);
        return out;
    };
    const auto load = [&](bool fromText) {
        GameConstants::levelNo = 1;
        engine::Random::Seed(7);  // the same draws in creation hooks each time
        const engine::Result<> r = fromText ? world.scenes().LoadSceneText(text, "GamePlay")
                                            : world.scenes().LoadSceneNow("GamePlay");
        EXPECT_TRUE(r) << r.error();
        return outline();
    };
    // Text is built afresh every time: the first build to hold the file's later loads to.
    const std::string first = load(true);
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(load(false), first);
    EXPECT_EQ(load(false), first);  // from the record of the build before
}

TEST_F(GamePlayScene, KeptOnDiskTheSceneIsBuiltByTheNextProcessAsFromItsFile) {
    std::ifstream in(EC_SOURCE_DIR "/assets/scenes/GamePlay.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("ec_gameplay_kept_" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache);
    world.scenes().SetCacheDir(cache);
    const auto load = [&](bool fromText) {
        GameConstants::levelNo = 1;
        engine::Random::Seed(7);
        const engine::Result<> r = fromText ? world.scenes().LoadSceneText(text, "GamePlay")
                                            : world.scenes().LoadSceneNow("GamePlay");
        EXPECT_TRUE(r) << r.error();
        std::string out;
        for (const engine::SceneObject* root : world.Roots()) Outline(*root, out);
        return out;
    };
    const std::string first = load(true);
    engine::SceneManager::ForgetKeptScenes();
    EXPECT_EQ(load(false), first);  // built from the file, and kept
    const std::filesystem::path record =
        engine::ScenePlanFile(cache).FileFor(EC_SOURCE_DIR "/assets/scenes/GamePlay.json");
    ASSERT_TRUE(std::filesystem::exists(record));
    const auto written = std::filesystem::last_write_time(record);
    engine::SceneManager::ForgetKeptScenes();  // as a new process has nothing of it in memory
    EXPECT_EQ(load(false), first);
    EXPECT_EQ(std::filesystem::last_write_time(record), written) << "built from the file, not the record";
    engine::SceneManager::ForgetKeptScenes();
    std::filesystem::remove_all(cache);
}

TEST_F(GamePlayScene, SetUpShowsTheDayWithoutASpaceAndRunsAtNormalSpeed) {
    Start(3, 0.0f);  // loaded while paused
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(TextAt("Canvas/ObjectiveDialog/Title"), "Day#3");
    EXPECT_EQ(TextAt("Canvas/HUD/CashPanel/Cash"), "1000");
    EXPECT_TRUE(Active("LevelsObject/Day3"));
    EXPECT_FALSE(Active("LevelsObject/Day1"));
    EXPECT_FALSE(Active("Canvas/HUD"));
    EXPECT_TRUE(Active("Canvas/ObjectiveDialog"));
    EXPECT_FALSE(GameConstants::isGameStarted);
    play->OkButton_OnClick();
    EXPECT_TRUE(GameConstants::isGameStarted);
}

TEST_F(GamePlayScene, GettingInAndOutSwitchesControlsCamerasAndPlacesThePlayer) {
    Start(1);
    play->OkButton_OnClick();
    game::GameManager& registry = *game::GameManager::_instence;
    engine::SceneObject* car = registry.GetCurrentVehicle();
    play->CarEnterButton_OnClick();
    EXPECT_TRUE(play->carenter);
    EXPECT_TRUE(Active("Canvas/VehicleControls"));
    EXPECT_TRUE(Active("VehicleCamera"));
    EXPECT_FALSE(Active("Player"));
    EXPECT_FALSE(Active("Canvas/PlayerControls"));
    EXPECT_FALSE(world.Find("PlayerCamera")->GetComponent<engine::Camera>()->enabled());
    EXPECT_TRUE(Active("PlayerCamera"));  // only its camera is off

    // However the car faces, the player lands on its get-out point.
    car->transform().SetEulerAngles({0, 137, 0});
    play->CarExitButton_OnClick();
    const glm::vec3 out = car->FindChild("GetOutPoint")->transform().position();
    const glm::vec3 at = registry.GetCurrentPlayer()->transform().position();
    EXPECT_NEAR(at.x, out.x, 1e-4f);
    EXPECT_NEAR(at.y, out.y, 1e-4f);
    EXPECT_NEAR(at.z, out.z, 1e-4f);
    EXPECT_FALSE(play->carenter);
    EXPECT_TRUE(Active("Player"));
    EXPECT_TRUE(world.Find("PlayerCamera")->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(Active("City/ParkingPoint"));
    EXPECT_TRUE(Active("Car"));  // the vehicle stays where it is
}

TEST_F(GamePlayScene, TheButtonsShownAtTheMallFromTheCarNeverOverlapOnAnyScreen) {
    // "Get out" joins the driving controls there; a finger on one must not land on another.
    for (const engine::Screen screen : {engine::Screen{1280, 720}, engine::Screen{2400, 1080},
                                        engine::Screen{800, 600}, engine::Screen{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        world.screen() = screen;
        Start(1);
        DriveToTheMallHoldingThePedal();
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (engine::Button* b : world.FindComponents<engine::Button>()) {
            if (b->isActiveAndEnabled())
                shown.emplace_back(b->object().Path(),
                                   b->object().GetComponent<engine::RectTransform>()->ScreenRect());
        }
        ASSERT_GE(shown.size(), 5u);
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Rect& a = shown[i].second;
                const engine::Rect& b = shown[j].second;
                const bool overlap =
                    a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << shown[i].first << " and " << shown[j].first;
            }
        }
    }
}

TEST_F(GamePlayScene, TheEntryZoneShowsTheGetInButtonEachTimeThePlayerComesBack) {
    Start(1);
    play->OkButton_OnClick();
    engine::SceneObject* player = world.Find("Player");
    for (int visit = 0; visit < 3; ++visit) {
        player->transform().SetPosition({1.2f, 0, 6});
        Run(0.2f);
        EXPECT_TRUE(Active("Canvas/HUD/CarEnterButton")) << visit;
        player->transform().SetPosition({-6, 0, 0});
        Run(0.2f);
        EXPECT_FALSE(Active("Canvas/HUD/CarEnterButton")) << visit;
    }
}

TEST_F(GamePlayScene, GettingOutWithThePedalHeldLeavesTheCarStanding) {
    Start(1);
    DriveToTheMallHoldingThePedal();
    ASSERT_GT(Throttle(), 0.0f);
    engine::ui::Tap(world, Obj("Canvas/HUD/CarExitButton"));  // the other finger
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(Active("Canvas/VehicleControls"));
    EXPECT_EQ(Throttle(), 0.0f);  // the hidden pedal let go
    Run(3.0f);                    // it rolls out, unpowered
    const float z = Obj("Car").transform().position().z;
    Run(3.0f);
    EXPECT_LT(Obj("Car").transform().position().z, z + 0.05f);  // no longer driving on
    EXPECT_LT(Obj("Car").transform().position().z, 69.0f);      // short of the mall's front wall
}

TEST_F(GamePlayScene, APedalHeldThroughThePauseIsLetGo) {
    Start(1);
    DriveToTheMallHoldingThePedal();
    engine::ui::Tap(world, Obj("Canvas/HUD/PauseButton"));
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Throttle(), 0.0f);
    play->ResumeButton_OnClick();  // (the pause's advert would take a tap on Resume first)
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Active("Canvas/VehicleControls"));
    EXPECT_EQ(Throttle(), 0.0f);  // the car does not drive itself after Resume
}

TEST_F(GamePlayScene, TheEntryZoneTravelsWithTheCarAndGoesOnceThePlayerIsOutAtTheMall) {
    Start(1);
    play->OkButton_OnClick();
    engine::SceneObject& car = Obj("Car");
    engine::SceneObject& zone = *car.FindChild("EntryZone");
    engine::SceneObject& player = Obj("Player");
    car.transform().SetPosition({3.2f, 0.6f, 30.0f});
    Run(0.5f);
    player.transform().SetPosition({1.2f, 0.0f, 6.0f});  // where the zone stood at the start
    Run(0.2f);
    EXPECT_FALSE(Active("Canvas/HUD/CarEnterButton"));
    player.transform().SetPosition(zone.transform().position() - glm::vec3(0.0f, 0.4f, 0.0f));
    Run(0.2f);
    EXPECT_TRUE(Active("Canvas/HUD/CarEnterButton"));

    // Out at the parking point: the car has done its part and offers no way back in.
    play->CarEnterButton_OnClick();
    car.transform().SetPosition({3.2f, 0.6f, 50.0f});
    Run(1.0f);
    ASSERT_TRUE(Active("Canvas/HUD/CarExitButton"));
    play->CarExitButton_OnClick();
    for (const glm::vec3 at : {glm::vec3(1.4f, 0, 50), glm::vec3(1.4f, 0, 47), glm::vec3(5.0f, 0, 50)}) {
        player.transform().SetPosition(at);
        Run(0.3f);
        EXPECT_FALSE(Active("Canvas/HUD/CarEnterButton")) << at.x << " " << at.z;
    }
}

TEST_F(GamePlayScene, TheWalkersCameraStartsBehindThePlayerAfterGettingOut) {
    Start(1);
    play->OkButton_OnClick();
    play->CarEnterButton_OnClick();
    engine::SceneObject& car = Obj("Car");
    car.transform().SetPosition({3.2f, 0.6f, 50.0f});
    Run(1.0f);
    play->CarExitButton_OnClick();
    world.Frame(1.0f / 60.0f);
    const glm::vec3 p = Obj("Player").transform().position();
    const glm::vec3 c = Obj("PlayerCamera").transform().position();
    EXPECT_NEAR(c.z, p.z - 4.5f, 0.1f);  // behind, not sweeping over from the start of the street
    EXPECT_NEAR(c.x, p.x, 0.1f);
}

TEST_F(GamePlayScene, RestartWhileTheCompletionWaitsReplaysTheSameDayUnpaid) {
    Start(1);
    play->OkButton_OnClick();
    play->BuyItemButton_OnClick();  // nothing in the cart: pays 0, completion in 4 s
    Run(1.0f);
    play->PauseButton_OnClick();
    play->RestartButton_OnClick();
    ASSERT_TRUE(RunUntil([&] { return world.scenes().loadCount() >= 2; }, 15.0f));
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(GameConstants::levelNo, 1);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_EQ(store->GetInt(game::key::cash), 1000);
    EXPECT_EQ(store->GetInt(game::key::unlocklevel), 1);
    EXPECT_EQ(TextAt("Canvas/ObjectiveDialog/Title"), "Day#1");
}

TEST_F(GamePlayScene, ResumeShowsTheDrivingControlsOnlyWhenDriving) {
    Start(1);
    play->OkButton_OnClick();
    play->PauseButton_OnClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(GameConstants::isGameStarted);
    play->ResumeButton_OnClick();
    EXPECT_FALSE(Active("Canvas/VehicleControls"));
    EXPECT_TRUE(GameConstants::isGameStarted);

    play->CarEnterButton_OnClick();
    play->PauseButton_OnClick();
    EXPECT_FALSE(Active("Canvas/VehicleControls"));
    play->ResumeButton_OnClick();
    EXPECT_TRUE(Active("Canvas/VehicleControls"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(GamePlayScene, RestartFromThePauseMenuReplaysTheSameDay) {
    Start(4);
    play->OkButton_OnClick();
    play->PauseButton_OnClick();
    play->RestartButton_OnClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    for (int i = 0; i < 60 * 12 && world.scenes().loadCount() < 2; ++i) world.Frame(1.0f / 60.0f);
    ASSERT_EQ(world.scenes().loadCount(), 2);
    EXPECT_EQ(GameConstants::levelNo, 4);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(TextAt("Canvas/ObjectiveDialog/Title"), "Day#4");
}

TEST_F(GamePlayScene, ADayPastTheLastLogsAFaultAndTheSceneStillRuns) {
    engine::QuietLog quiet;
    Start(11);
    EXPECT_TRUE(
        engine::Log::Contains("Configuration fault in GameManager (GamePlayScript.LevelsObject): index 10 is "
                              "outside the array of 10 entries"));
    Run(0.5f);  // the game goes on
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay");
}

// The main street's asphalt, where the day's car starts and drives: x from -2.8 to 5.2, z from -40 to 40.
bool OnTheMainStreet(const glm::vec3& p) {
    return p.x > -2.8f && p.x < 5.2f && p.z > -40.0f && p.z < 40.0f;
}

// The walkers' mesh leaves the roads out: no way leads across the main street from one pavement to the
// other, a point asked for on the asphalt by the kerb is met on the pavement, and the wanderers of the start
// square, sent to points all over it, never set foot on the road however long they walk.
TEST_F(GamePlayScene, PedestriansKeepToThePavementsAndNeverWalkOnTheMainStreet) {
    engine::Random::Seed(11);
    Start(1);
    const engine::Navigation& nav = *world.Get<engine::Navigation>();
    ASSERT_NE(nav.mesh(), nullptr);
    for (const glm::vec3& p : nav.FindPath({-5.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}))
        EXPECT_FALSE(OnTheMainStreet(p)) << p.x << ", " << p.z;
    const std::optional<engine::NavPoint> met = nav.FindNearest({4.0f, 0.0f, 10.0f});
    ASSERT_TRUE(met.has_value());
    EXPECT_FALSE(OnTheMainStreet(met->position));

    std::vector<engine::SceneObject*> wanderers;
    engine::SceneObject& people = Obj("Crowd/People");
    for (size_t i = 0; i < people.childCount(); ++i) {
        if (people.child(i)->name().starts_with("Wanderer")) wanderers.push_back(people.child(i));
    }
    ASSERT_EQ(wanderers.size(), 6u);
    std::vector<glm::vec3> from;
    for (engine::SceneObject* w : wanderers) from.push_back(w->transform().position());
    for (int frame = 0; frame < 60 * 45; ++frame) {
        world.Frame(1.0f / 60.0f);
        for (engine::SceneObject* w : wanderers) {
            ASSERT_FALSE(OnTheMainStreet(w->transform().position()))
                << w->name() << " at " << w->transform().position().x << ", " << w->transform().position().z
                << " after " << frame << " frames";
        }
    }
    float walked = 0.0f;
    for (size_t i = 0; i < wanderers.size(); ++i)
        walked += glm::length(wanderers[i]->transform().position() - from[i]);
    EXPECT_GT(walked, 10.0f);  // they did walk about
}

}  // namespace
