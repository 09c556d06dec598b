#pragma once

#include <vector>

namespace engine {

class World;
class Canvas;
class SceneObject;

/// Canvases that draw: enabled, active in the hierarchy and not inside another canvas, in drawing
/// order (ascending sortOrder, then scene order). `out` is refilled, keeping its storage.
void ActiveCanvases(World& world, std::vector<Canvas*>& out);
std::vector<Canvas*> ActiveCanvases(World& world);

/// The canvas's active objects in drawing order: a parent before its children, later siblings on top.
/// `out` is refilled, keeping its storage.
void VisibleObjects(Canvas& canvas, std::vector<SceneObject*>& out);
std::vector<SceneObject*> VisibleObjects(Canvas& canvas);

}  // namespace engine
