#pragma once

#include "engine/render/SceneView.h"

namespace engine {

class World;

/// Fills `out` from the world: the active camera's matrices and background, the first active
/// Lighting and Sky, and every enabled renderer the RendererSet holds (those below a DrawnNear out of
/// range are left out), each model with the version of its mesh the quality level's detail rules choose
/// for this view and its far version for the shadow map. False (and only the background) when no camera
/// is active.
bool CollectSceneView(World& world, SceneView& out);

}  // namespace engine
