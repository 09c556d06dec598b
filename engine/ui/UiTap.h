#pragma once

namespace engine {

class World;
class SceneObject;

/// Scripted input on widgets, through the same pointer queue a player's touches use. Events are queued
/// for the next frame. Each returns false (and logs) when the widget has no RectTransform or the world
/// has no Input.
namespace ui {

/// A touch down and up at the centre of the widget's rectangle.
bool Tap(World& world, SceneObject& widget, int pointerId = 0);
/// Only the touch down (hold a pedal), then Release for the touch up.
bool Press(World& world, SceneObject& widget, int pointerId = 0);
bool Release(World& world, SceneObject& widget, int pointerId = 0);

}  // namespace ui
}  // namespace engine
