/*
 * Prepares a world for rendering: component types are registered first, then the subsystems they
 * work with are added where the world has none yet. The scenes are given callbacks into the
 * ModelLibrary, through which they fetch node trees and read models ahead.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSet.h"
#include "engine/render/DrawnNear.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RendererSet.h"
#include "engine/render/Sky.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

void InstallRender(World& world) {
    ComponentRegistry& r = world.registry();
    r.Register<Camera>();
    r.Register<Lighting>();
    r.Register<Material>();
    r.Register<MeshRenderer>();
    r.Register<ModelRenderer>();
    r.Register<Sky>();
    r.Register<DrawnNear>();
    if (!world.Get<TextureLibrary>()) world.AddSubsystem<TextureLibrary>(world);
    // A library already in the world is kept, and the scenes' model callbacks are then left as
    // they are.
    if (!world.Get<ModelLibrary>()) {
        ModelLibrary& models = world.AddSubsystem<ModelLibrary>(world);
        // Both callbacks hold a reference to the library itself, so the scenes must not call them
        // once it is gone.
        world.scenes().SetModelSource([&models](const std::string& name) { return models.NodeTree(name); });
        world.scenes().SetModelPrefetch(
            [&models](const std::vector<std::string>& names) { models.Prefetch(names); });
    }
    if (!world.Get<CameraSet>()) world.AddSubsystem<CameraSet>();
    if (!world.Get<RendererSet>()) world.AddSubsystem<RendererSet>();
}

}  // namespace engine
