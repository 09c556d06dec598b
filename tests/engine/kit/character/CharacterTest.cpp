/*
 * Runs the walking player and its follow camera in a real physics world, stepped in frames of 0.02
 * s. The fixture installs the modules, lays a floor and instantiates the Player prefab; tests then
 * set moveInput, queue keys or move objects, run frames and compare positions. Most expected
 * distances follow from a walking speed of 3.5 m/s, with room for turning and starting. The camera
 * tests instantiate the PlayerCamera prefab and must set its target themselves. The last test
 * loads a scene of its own with an on-screen joystick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/character/CharacterModule.h"
#include "engine/kit/character/FollowCamera.h"
#include "engine/kit/character/WalkingCharacter.h"
#include "engine/kit/joystick/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine::test {
namespace {

/// Writes down what a trigger volume or body meets.
class Watcher : public Component {
public:
    // Lines of the form "verb name" in the order they happened, such as "enter Player".
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + other.object().name()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit " + other.object().name()); }
    void OnCollisionBegin(const Collision& c) override { seen.push_back("hit " + c.object().name()); }
};

class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        world.AddSubsystem<Input>();
        InstallPhysics(world);
        InstallRender(world);
        InstallKitCharacter(world);
        const Result<> r = world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets");
        // ASSERT_* returns from the function and cannot be used in a constructor, hence EXPECT_*
        // here.
        EXPECT_TRUE(r) << r.error();
        // One metre thick and centred at -0.5, so its top is at y = 0, the height expected of a
        // standing player.
        Box("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
        Result<SceneObject*> made = world.scenes().Instantiate("Player", nullptr, glm::vec3(0.0f));
        EXPECT_TRUE(made) << made.error();
        player = *made;
        walker = player->GetComponent<WalkingCharacter>();
    }

    // Adds a box collider centred on `at`, with `size` as its full extent. Without a RigidBody it
    // stays where it is put; tests add one to make it movable.
    SceneObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        BoxCollider& b = o.AddComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return o;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 25 frames.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }

    World world;
    SceneObject* player = nullptr;
    WalkingCharacter* walker = nullptr;
};

TEST_F(CharacterTest, WalksIntoATriggerVolumeThatSeesItAndTurnsWithTheStick) {
    SceneObject& zone = Box("GetIn", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, true);
    Watcher& watcher = zone.AddComponent<Watcher>();
    Run(0.5f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);  // stands on the ground

    walker->moveInput = {0.0f, 1.0f};
    // 1.4 s at 3.5 m/s is 4.9 m, which ends inside the zone that spans z 4 to 6.
    Run(1.4f);
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"enter Player"});
    EXPECT_NEAR(player->transform().position().z, 4.9f, 0.3f);  // 3.5 m/s
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);

    walker->moveInput = {1.0f, 0.0f};  // right: turns to face +x and walks there
    Run(1.0f);
    EXPECT_GT(player->transform().forward().x, 0.95f);
    EXPECT_GT(player->transform().position().x, 2.0f);
    // The zone reaches just 1 m to the side, so beyond x = 2 the player has left it. One enter and
    // one exit also show that no events repeat while it is inside.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(CharacterTest, AStandingCharacterStaysPutStepAfterStepAndWalksOffWhenPushed) {
    Run(1.0f);  // settled on the ground
    const uint64_t version = player->transform().version();
    const glm::vec3 at = player->transform().position();
    Run(1.0f);
    // Compared without tolerance: even a tiny drift or jitter on the ground would fail here.
    EXPECT_EQ(player->transform().version(), version);
    EXPECT_EQ(player->transform().position(), at);
    walker->moveInput = {0.0f, 1.0f};
    Run(0.2f);
    // 0.2 s at full pace would be 0.7 m; 0.3 m is enough to show that standing still did not
    // switch the walker off.
    EXPECT_GT(player->transform().position().z, at.z + 0.3f);
}

TEST_F(CharacterTest, FollowsTheGroundDownAndIsStoppedByWalls) {
    Box("Ledge", {0.0f, 0.5f, 3.0f}, {4.0f, 1.0f, 2.0f});  // a 1 m block: too high to step onto
    walker->moveInput = {0.0f, 1.0f};
    Run(2.0f);
    // The block's near face is at z = 2. Without it, 2 s of walking would reach z = 7.
    EXPECT_LT(player->transform().position().z, 2.0f - 0.3f);  // against the wall, not through it

    // Off the edge of a raised floor: the character drops onto the lower one.
    SceneObject& high = Box("High", {0.0f, 2.5f, 20.0f}, {4.0f, 1.0f, 4.0f});
    // The raised floor's top is at 2.5 + 0.5 = 3, so the feet start exactly on it.
    player->transform().SetPosition(high.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
    walker->moveInput = {0.0f, 1.0f};
    Run(2.0f);
    // The raised floor ends at z = 22, so beyond 23 the player has walked off it and dropped 3 m
    // to the ground.
    EXPECT_GT(player->transform().position().z, 23.0f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.15f);
}

TEST_F(CharacterTest, PushesDynamicBodiesAndFeelsTheContact) {
    SceneObject& crate = Box("Crate", {0.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f});
    // The body is what lets the crate be pushed; the boxes without one act as walls.
    crate.AddComponent<RigidBody>().mass = 5.0f;
    Watcher& watcher = crate.AddComponent<Watcher>();
    walker->moveInput = {0.0f, 1.0f};
    Run(2.5f);
    // The crate starts at z = 3, so it must have been pushed at least 1 m.
    EXPECT_GT(crate.transform().position().z, 4.0f);
    // Searches the list instead of comparing all of it, since the crate may also report contacts
    // with other things such as the floor.
    EXPECT_NE(std::find(watcher.seen.begin(), watcher.seen.end(), "hit Player"), watcher.seen.end());
}

TEST_F(CharacterTest, KeysWalkItAndAMoveByTheGameIsFollowed) {
    // A key counts as held until its release is queued, so one call walks for the whole second.
    world.Get<Input>()->QueueKey(Key::Up, true);
    Run(1.0f);
    EXPECT_GT(player->transform().position().z, 2.5f);
    world.Get<Input>()->QueueKey(Key::Up, false);
    player->transform().SetPosition({10.0f, 0.0f, -10.0f});  // put out of a vehicle
    Run(0.5f);
    // The walker has to take over a position set from outside. If it kept its own, it would pull
    // the player back to where it had walked.
    EXPECT_NEAR(player->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(player->transform().position().z, -10.0f, 0.05f);

    // Into a vehicle and out again elsewhere: off while driving, then placed and walking on.
    player->SetActive(false);
    Run(0.5f);
    player->SetActive(true);
    player->transform().SetPosition({-5.0f, 0.0f, 5.0f});
    walker->moveInput = {0.0f, 1.0f};
    Run(1.0f);
    EXPECT_NEAR(player->transform().position().x, -5.0f, 0.05f);
    // 5 m plus 1 s at 3.5 m/s: walking resumes from the new place, not from where the player was
    // switched off.
    EXPECT_NEAR(player->transform().position().z, 8.5f, 0.3f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
}

TEST_F(CharacterTest, FollowCameraStaysBehindAndAboveLookingAtThePlayer) {
    Result<SceneObject*> made = world.scenes().Instantiate("PlayerCamera");
    ASSERT_TRUE(made) << made.error();
    SceneObject* cam = *made;
    FollowCamera* follow = cam->GetComponent<FollowCamera>();
    follow->target = player;
    walker->moveInput = {0.0f, 1.0f};
    Run(3.0f);
    const glm::vec3 p = player->transform().position();
    const glm::vec3 c = cam->transform().position();
    // The z tolerance is wide because the camera trails a moving target; the height does not
    // change on flat ground and is held closely.
    EXPECT_NEAR(c.z, p.z - follow->distance, 1.0f);
    EXPECT_NEAR(c.y, p.y + follow->height, 0.1f);
    const glm::vec3 look = glm::normalize(p + glm::vec3(0.0f, follow->lookHeight, 0.0f) - c);
    // A dot product of 0.999 allows about 2.5 degrees between the view and the line to the point
    // lookHeight above the feet.
    EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.999f);
}

TEST_F(CharacterTest, ASettledFollowCameraMovesAgainWhenAnythingItFollowsChanges) {
    Result<SceneObject*> made = world.scenes().Instantiate("PlayerCamera");
    ASSERT_TRUE(made) << made.error();
    SceneObject* cam = *made;
    FollowCamera* follow = cam->GetComponent<FollowCamera>();
    follow->target = player;
    struct Case {
        const char* name;
        std::function<void()> change;
        glm::vec3 offset;  ///< where it then settles, from the player's feet
    };
    const float d = follow->distance, h = follow->height;
    // The changes are not undone between rows, so they add up: the height row still expects the
    // distance of d + 2 from the first. The last two rows expect an unchanged offset, because the
    // camera must return to the same place behind the player.
    const Case cases[] = {
        {"the distance set", [&] { follow->distance = d + 2.0f; }, {0.0f, h, -(d + 2.0f)}},
        {"the height set", [&] { follow->height = h + 1.0f; }, {0.0f, h + 1.0f, -(d + 2.0f)}},
        {"the player put elsewhere",
         [&] {
             player->transform().SetPosition({0.0f, 0.0f, 5.0f});
         },
         {0.0f, h + 1.0f, -(d + 2.0f)}},
        {"the camera moved by somebody",
         [&] {
             cam->transform().SetPosition({0.0f, 9.0f, -20.0f});
         },
         {0.0f, h + 1.0f, -(d + 2.0f)}},
    };
    Run(3.0f);  // settled: frames that find nothing changed leave it as it is
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 before = cam->transform().position();
        Run(0.5f);
        // Exact equality, so a settled camera may not creep at all. This also proves that the
        // movement after change() was caused by it.
        EXPECT_EQ(cam->transform().position(), before);  // standing, it stands
        c.change();
        Run(3.0f);
        const glm::vec3 at = cam->transform().position() - player->transform().position();
        EXPECT_NEAR(at.x, c.offset.x, 0.05f);
        EXPECT_NEAR(at.y, c.offset.y, 0.05f);
        EXPECT_NEAR(at.z, c.offset.z, 0.05f);
    }
}

TEST_F(CharacterTest, TheFigureWalksWhileTheCharacterMovesAndStandsIdleWhenItStops) {
    Animator* figure = player->FindChild("Figure")->GetComponent<Animator>();
    ASSERT_NE(figure, nullptr);
    Transform& leg = player->FindChild("Figure")->Find("Hips/LegL")->transform();
    Run(0.5f);
    EXPECT_TRUE(figure->IsInState("idle"));
    EXPECT_NEAR(leg.localEulerAngles().x, 0.0f, 1e-3f);

    walker->moveInput = {0.0f, 1.0f};
    float swing = 0.0f;  // the leg's largest swing either way from hanging straight down
    // Samples the leg after every frame, because a single reading could fall where it passes the
    // middle of its swing.
    for (int i = 0; i < 40; ++i) {
        Run(0.02f);
        const float x = leg.localEulerAngles().x;
        // Angles run from 0 to 360, so a backward swing of 20 degrees reads 340; min(340, 360 -
        // 340) gives 20.
        swing = std::max(swing, std::min(x, 360.0f - x));
    }
    EXPECT_TRUE(figure->IsInState("walk"));
    EXPECT_GT(swing, 20.0f);
    EXPECT_FLOAT_EQ(figure->speed(), 1.0f);  // full stick, full pace
    walker->moveInput = {0.0f, 0.3f};
    Run(0.1f);
    // The walk animation slows with the stick, so the steps match the pace.
    EXPECT_LT(figure->speed(), 0.7f);

    walker->moveInput = {0.0f, 0.0f};
    Run(0.1f);
    EXPECT_TRUE(figure->IsInState("idle"));
    EXPECT_NEAR(leg.localEulerAngles().x, 0.0f, 1e-3f);  // the idle pose puts the legs back
}

TEST_F(CharacterTest, WalkingBackWalksTowardsTheCameraSteadilyWithTheStickOrTheKey) {
    Result<SceneObject*> made = world.scenes().Instantiate("PlayerCamera");
    ASSERT_TRUE(made) << made.error();
    SceneObject* cam = *made;
    cam->GetComponent<FollowCamera>()->target = player;
    Input* input = world.Get<Input>();
    // The same walk is done with the stick and then with the key. The second round starts where
    // the first ended, so the checks are relative to `start` and `view`.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "S key" : "stick");
        walker->moveInput = {0.0f, 1.0f};  // walk away first: the camera is behind
        Run(1.0f);
        walker->moveInput = {0.0f, 0.0f};
        Run(1.0f);
        // Taken while the player stands, so it is the direction that "back" should be measured
        // against.
        const glm::vec3 view = cam->transform().forward();
        const glm::vec3 start = player->transform().position();
        if (key)
            input->QueueKey(Key::S, true);
        else
            walker->moveInput = {0.0f, -1.0f};
        Run(0.5f);  // turning round
        float z = player->transform().position().z;
        for (int i = 0; i < 60; ++i) {
            Run(0.05f);
            // The view holds still and the player comes towards it, straight.
            EXPECT_GT(glm::dot(cam->transform().forward(), view), 0.97f) << i;
            // Run(0.05f) rounds to 3 frames, 0.06 s or about 0.21 m at full pace. Asking for 0.1 m
            // on each pass catches stops and reversals that a check at the end would miss.
            EXPECT_LT(player->transform().position().z, z - 0.1f) << i;
            EXPECT_NEAR(player->transform().position().x, start.x, 0.5f) << i;
            // The camera has to back away as the player comes on, keeping at least 3 m.
            EXPECT_LT(cam->transform().position().z, player->transform().position().z - 3.0f) << i;
            z = player->transform().position().z;
        }
        EXPECT_LT(glm::dot(player->transform().forward(), view), -0.97f);  // it faces the camera
        // Without the release the key would stay held into the frames that follow.
        if (key) input->QueueKey(Key::S, false);
        walker->moveInput = {0.0f, 0.0f};
        Run(0.5f);
    }
}

TEST_F(CharacterTest, TheFollowCameraIsKeptOutOfWallsAndBodiesButNotOfItsTarget) {
    Result<SceneObject*> made = world.scenes().Instantiate("PlayerCamera");
    ASSERT_TRUE(made) << made.error();
    SceneObject* cam = *made;
    FollowCamera* follow = cam->GetComponent<FollowCamera>();
    follow->target = player;
    Run(1.0f);
    // The undisturbed position, used below to check that the camera comes back out.
    const float free = cam->transform().position().z;
    EXPECT_NEAR(free, -follow->distance, 0.05f);  // the player's own capsule does not draw it in

    // `body` marks an obstacle that gets a RigidBody, so that movable things block the camera as
    // walls do.
    struct Case {
        const char* name;
        glm::vec3 at, size;
        bool body;
    };
    const Case cases[] = {
        {"wall behind", {0.0f, 2.0f, -2.5f}, {10.0f, 4.0f, 0.5f}, false},
        {"cart behind", {0.0f, 1.0f, -3.0f}, {1.0f, 2.0f, 1.4f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& wall = Box(c.name, c.at, c.size);
        if (c.body) wall.AddComponent<RigidBody>().mass = 40.0f;
        for (int i = 0; i < 30; ++i) {
            Run(0.02f);
            // Never inside: the near plane keeps clear of every face (in front of it or over it).
            const glm::vec3 gap =
                glm::abs(cam->transform().position() - wall.transform().position()) - c.size * 0.5f;
            // `gap` is the distance from the box along each axis, negative within its extent, so
            // the largest one tells how far outside the camera is. At z = -1.9 against the wall
            // centred at -2.5 with half depth 0.25, it is 0.6 - 0.25 = 0.35.
            EXPECT_GT(std::max({gap.x, gap.y, gap.z}), 0.3f) << i;
            // Nor beyond it: nothing stands between the camera and the player.
            const glm::vec3 focus =
                player->transform().position() + glm::vec3(0.0f, follow->lookHeight, 0.0f);
            const glm::vec3 sight = cam->transform().position() - focus;
            // Cast from the player towards the camera and no further than it, so a hit is
            // something in between. The player itself is allowed as a hit.
            const std::optional<RaycastHit> hit =
                world.Get<PhysicsWorld>()->Raycast(focus, sight, glm::length(sight));
            EXPECT_TRUE(!hit || &hit->object() == player) << i << " " << hit->object().name();
        }
        // Still looking at the player from behind.
        const glm::vec3 look =
            glm::normalize(player->transform().position() + glm::vec3(0.0f, follow->lookHeight, 0.0f) -
                           cam->transform().position());
        EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.999f);
        EXPECT_LT(cam->transform().position().z, player->transform().position().z);
        // Clears the way so that the next case starts from the free position again.
        world.Destroy(wall);
        Run(2.0f);  // gone: it eases back out
        EXPECT_NEAR(cam->transform().position().z, free, 0.1f);
    }

    // A wall alongside the player, right at its shoulder, is no wall behind it.
    SceneObject& alongside = Box("Alongside", {0.6f, 2.0f, 0.0f}, {0.4f, 4.0f, 20.0f});
    // The wall fills x 0.4 to 0.8 along the whole stretch back to the camera, close to the line of
    // sight but not across it.
    Run(1.0f);
    EXPECT_NEAR(cam->transform().position().z, free, 0.1f);
    world.Destroy(alongside);

    // Walked back into a wall, the camera rises over the player instead of entering the wall or
    // swinging round, and "back" still walks into the wall.
    Box("Behind", {0.0f, 2.0f, -6.25f}, {10.0f, 4.0f, 0.5f});
    // The wall's near face is at z = -6. Three seconds at full pace would cover 10.5 m, so the
    // player is sure to reach it.
    walker->moveInput = {0.0f, -1.0f};
    for (int i = 0; i < 150; ++i) {
        Run(0.02f);
        const glm::vec3 c = cam->transform().position();
        EXPECT_GT(c.z, -6.0f + 0.3f) << i;  // the near plane stays out of it
        // The camera may come above the player but not past it. In front, it would look the other
        // way and "back" would change direction.
        EXPECT_LT(c.z, player->transform().position().z + 0.05f) << i;
    }
    // The player stops with its surface on the wall, its centre one radius short of the face.
    EXPECT_NEAR(player->transform().position().z, -6.0f + walker->radius, 0.1f);
    EXPECT_GT(cam->transform().position().y, player->transform().position().y + follow->lookHeight + 1.0f);
    walker->moveInput = {0.0f, 1.0f};
    // 1.5 s at 3.5 m/s is about 5 m, enough for the camera to sink back to its usual height.
    Run(1.5f);
    EXPECT_GT(player->transform().position().z, -2.0f);
    EXPECT_NEAR(cam->transform().position().y, follow->height, 0.5f);
}

TEST_F(CharacterTest, AFollowCameraSwitchedOnStartsBehindItsTargetWithoutASweep) {
    // Off while the player drives, or its object off as a vehicle camera is: the target is put 50 m
    // away meanwhile, and the first frame seen already shows it from behind.
    Result<SceneObject*> made = world.scenes().Instantiate("PlayerCamera");
    ASSERT_TRUE(made) << made.error();
    SceneObject* cam = *made;
    FollowCamera* follow = cam->GetComponent<FollowCamera>();
    follow->target = player;
    Camera* camera = cam->GetComponent<Camera>();
    Run(0.5f);
    // Two ways to switch the view off: the Camera component alone, or the whole object along with
    // its FollowCamera.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> ways = {
        {"camera", [&](bool on) { camera->SetEnabled(on); }},
        {"object", [&](bool on) { cam->SetActive(on); }},
    };
    float z = 0.0f;
    for (const auto& [way, on] : ways) {
        on(false);
        Run(0.5f);
        z += 50.0f;
        player->transform().SetPosition({0.0f, 0.0f, z});
        on(true);
        // One frame and no more: with a longer run, a camera sweeping across the 50 m might arrive
        // in time to pass.
        world.Frame(0.02f);
        const glm::vec3 c = cam->transform().position();
        EXPECT_NEAR(c.z, player->transform().position().z - follow->distance, 0.05f) << way;
        EXPECT_NEAR(c.y, player->transform().position().y + follow->height, 0.05f) << way;
    }
}

TEST_F(CharacterTest, TheOnScreenJoystickWalksItUntilReset) {
    InstallUi(world);
    // The scene brings its own ground and player, so this test looks them up by name and leaves
    // the fixture's pointers alone. The walker finds its joystick by the path "/Canvas/Stick".
    const Result<> r = world.scenes().LoadSceneText(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
      {"prefab": "Player", "components": [{"type": "WalkingCharacter", "joystick": "/Canvas/Stick"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform",
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Stick", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
          {"type": "Joystick"}]}]}]})",
                                                    "walk-scene");
    ASSERT_TRUE(r) << r.error();
    SceneObject* walkerObject = world.Find("Player");
    Joystick* stick = world.Find("Canvas/Stick")->GetComponent<Joystick>();
    Input* input = world.Get<Input>();
    input->QueuePointer(PointerEvent::Type::Down, 0, {100.0f, 100.0f});
    // The stick fills 200 by 200 from the lower left corner, so its centre is (100, 100). A drag
    // of 100 upwards reaches the edge, which reads as 1.
    input->QueuePointer(PointerEvent::Type::Move, 0, {100.0f, 200.0f});  // full forward
    Run(1.0f);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
    EXPECT_GT(walkerObject->transform().position().z, 2.5f);

    // The pointer was never released, so it is Reset that has to stop the walk.
    stick->Reset();
    const float z = walkerObject->transform().position().z;
    Run(0.5f);
    EXPECT_NEAR(walkerObject->transform().position().z, z, 0.1f);

    // The keys walk it too, but not while a dialog has taken the stick away.
    input->QueueKey(Key::Up, true);
    Run(0.5f);
    EXPECT_GT(walkerObject->transform().position().z, z + 1.0f);
    // The key is still held here: hiding the stick must stop the keys from walking the player too.
    world.Find("Canvas/Stick")->SetActive(false);
    const float hidden = walkerObject->transform().position().z;
    Run(0.5f);
    EXPECT_NEAR(walkerObject->transform().position().z, hidden, 0.1f);
    input->QueueKey(Key::Up, false);
}

}  // namespace
}  // namespace engine::test
