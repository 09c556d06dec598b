#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

class DrawnNear;
class MeshRenderer;
class ModelRenderer;
class SceneObject;
class World;

/// The world's enabled mesh and model renderers and DrawnNear ranges, kept by the components
/// themselves (each in the order enabled), so collecting a frame's meshes does not walk the scene.
class RendererSet : public Subsystem {
public:
    /// The world's set, added on first use.
    static RendererSet& Of(World& world);

    void Add(MeshRenderer* r) { meshes_.push_back(r); }
    void Add(ModelRenderer* r) { models_.push_back(r); }
    void Add(DrawnNear* n) { nears_.push_back(n); }
    void Remove(MeshRenderer* r) { RemoveFrom(meshes_, r); }
    void Remove(ModelRenderer* r) { RemoveFrom(models_, r); }
    void Remove(DrawnNear* n) { RemoveFrom(nears_, n); }

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<ModelRenderer*>& models() const { return models_; }

    /// The objects whose DrawnNear keeps them and all below them from being drawn for `eye`, in
    /// storage the set keeps from frame to frame. Usually none, or a few.
    const std::vector<const SceneObject*>& HiddenFrom(const glm::vec3& eye);

private:
    // A scene goes in the reverse of the order it came, so the one leaving is looked for from the end.
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        const auto it = std::find(list.rbegin(), list.rend(), item);
        if (it != list.rend()) list.erase(std::next(it).base());
    }

    std::vector<MeshRenderer*> meshes_;
    std::vector<ModelRenderer*> models_;
    std::vector<DrawnNear*> nears_;
    std::vector<const SceneObject*> hidden_;
};

}  // namespace engine
