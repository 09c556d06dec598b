/*
 * Turns an object in the world into a tap: one point of it is projected through the active camera,
 * checked against the picture's bounds and queued as a press and release at that spot.
 */
#include "app/ScriptTap.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

// A finger of its own, apart from the stick's and the buttons'.
constexpr int kTapPointer = 5;

}  // namespace

engine::Result<> TapObject(engine::World& world, engine::SceneObject& object) {
    engine::Input* input = world.Get<engine::Input>();
    engine::Camera* camera = engine::Camera::Active(world);
    if (!input || !camera) return engine::Fail("no camera shows the scene");
    const engine::Collider* collider = object.GetComponent<engine::Collider>();
    // The collider's centre is relative to the object, so it goes through the transform to become
    // a world position.
    const glm::vec3 at =
        collider ? object.transform().TransformPoint(collider->center) : object.transform().position();
    const glm::vec3 screen = camera->WorldToScreenPoint(at);
    const glm::ivec2 size = camera->PixelSize();
    // The upper bounds are exclusive: in a picture 800 wide, x = 799.5 passes and 800 fails.
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(size.x) ||
        screen.y >= static_cast<float>(size.y)) {
        return engine::Fail("the object is not on the screen");
    }
    input->QueuePointer(engine::PointerEvent::Type::Down, kTapPointer, {screen.x, screen.y});
    input->QueuePointer(engine::PointerEvent::Type::Up, kTapPointer, {screen.x, screen.y});
    return {};
}

}  // namespace app
