/*
 * Drives pointer events through the world's input and checks which scene object receives a tap.
 * The fixture places a camera, two boxes with Recorder components and an overlay that can swallow
 * events; each test aims by projecting a box's position to pixels, steps the world and reads the
 * recorded calls. A tap counts only if the same pointer is pressed and released on the same object
 * without a widget taking it.
 */
#include "PhysicsFixture.h"

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/tap/TapModule.h"

namespace engine::test {
namespace {

/// Stands in for a widget on top: takes every pointer event.
class Overlay : public Subsystem {
public:
    Phase phase() const override { return Phase::Widgets; }
    void OnInput(World& world) override {
        // Only ever adds to `consumed`, so an event another subsystem already took stays taken
        // while the overlay is inactive.
        for (PointerEvent& e : world.Get<Input>()->pointerEvents()) e.consumed = e.consumed || active;
    }
    bool active = false;
};

class TapTest : public PhysicsTest {
protected:
    TapTest() {
        InstallRender(world);
        InstallTap(world);
        SceneObject& cam = world.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        overlay = &world.AddSubsystem<Overlay>();
        product = &Box("Product", {0, 0, 10}, glm::vec3(1.0f), true).AddComponent<Recorder>();
        shelf = &Box("Shelf", {4, 0, 10}).AddComponent<Recorder>();
    }
    glm::vec2 PixelOf(const Recorder* r) const {
        return glm::vec2(camera->WorldToScreenPoint(r->transform().position()));
    }
    // Queues press, midpoint move and release with a Step after each, so the gesture spans three
    // steps and the press must be remembered between them.
    void Tap(glm::vec2 down, glm::vec2 up, int pointer = 0) {
        Input& input = *world.Get<Input>();
        input.QueuePointer(PointerEvent::Type::Down, pointer, down);
        Step();
        input.QueuePointer(PointerEvent::Type::Move, pointer, (down + up) * 0.5f);
        Step();
        input.QueuePointer(PointerEvent::Type::Up, pointer, up);
        Step();
    }

    Camera* camera = nullptr;
    Overlay* overlay = nullptr;
    Recorder* product = nullptr;
    Recorder* shelf = nullptr;
};

TEST_F(TapTest, ReleasedOnTheObjectItBeganOnCallsItsHookOnce) {
    // A small slip of (2, 1) pixels still ends on the box, so it remains a tap.
    Tap(PixelOf(product), PixelOf(product) + glm::vec2(2, 1));
    EXPECT_EQ(product->Take(), std::vector<std::string>{"Tap"});
    EXPECT_TRUE(shelf->Take().empty());
}

TEST_F(TapTest, TouchesThatDoNotBeginAndEndOnOneObjectCallNothing) {
    Tap(PixelOf(product), PixelOf(shelf));                      // dragged off
    Tap(PixelOf(shelf) + glm::vec2(300, 0), PixelOf(product));  // began on nothing
    overlay->active = true;
    Tap(PixelOf(product), PixelOf(product));  // a widget took it
    overlay->active = false;
    // Another finger's release does not complete this finger's press.
    Input& input = *world.Get<Input>();
    // Press and foreign release arrive in one step, so pointers must be told apart even within a
    // single batch.
    input.QueuePointer(PointerEvent::Type::Down, 0, PixelOf(product));
    input.QueuePointer(PointerEvent::Type::Up, 1, PixelOf(product));
    Step();
    // Checked before finger 0 lifts, otherwise its valid tap would hide a wrong one.
    EXPECT_TRUE(product->Take().empty());
    EXPECT_TRUE(shelf->Take().empty());
    // ... while its own release does.
    input.QueuePointer(PointerEvent::Type::Up, 0, PixelOf(product));
    Step();
    EXPECT_EQ(product->Take(), std::vector<std::string>{"Tap"});
}

TEST_F(TapTest, DisabledColliderIsNotTapped) {
    // The object itself stays in the scene; switching off its collider is enough to make the press
    // hit nothing.
    product->object().GetComponent<BoxCollider>()->SetEnabled(false);
    Tap(PixelOf(product), PixelOf(product));
    EXPECT_TRUE(product->Take().empty());
}

}  // namespace
}  // namespace engine::test
