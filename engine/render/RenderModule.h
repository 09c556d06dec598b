#pragma once

namespace engine {

class World;

/// Registers the render module's component types (cameras, materials, mesh and model renderers), adds
/// the TextureLibrary, the ModelLibrary, the CameraSet and the RendererSet, and makes the ModelLibrary the
/// scenes' source of models.
void InstallRender(World& world);

}  // namespace engine
