#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/Subsystem.h"
#include "engine/render/SceneView.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/TextRenderer.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {

/// Draws the world each frame into the current GL context: the active camera's view of the meshes,
/// then the widgets on top in hierarchy order. The 3D view follows the quality level's preset (its
/// render scale and multisampling); the widgets are always drawn at the screen's size.
class GlRenderer : public Subsystem {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    /// Needs a current GL context. Fails when no font is found; until it succeeds the renderer draws
    /// nothing. Shaders are built at their first use, and one that does not build says so then.
    Result<> Init();
    /// Frees every GL object while the context is still current; draws nothing afterwards.
    void Release();
    bool ready() const { return scene_ != nullptr; }

    Phase phase() const override { return Phase::Render; }
    void OnRender(World& world) override;

    TextureCache* textures() { return textures_.get(); }
    TextRenderer* text() { return text_.get(); }
    /// Draw calls of the last frame, 3D and widgets.
    int lastDrawCalls() const { return drawCalls_; }
    /// Triangles of the last frame's 3D pass.
    long lastTriangles() const { return scene_ ? scene_->lastTriangles() : 0; }
    /// Whether the sun cast shadows in the last 3D view.
    bool lastShadowed() const { return scene_ && scene_->lastShadowed(); }
    /// How often the shadow map's part for what stands still has been drawn anew.
    int shadowRebakes() const { return scene_ ? scene_->shadowRebakes() : 0; }
    /// Pixel size the last 3D view was drawn at.
    glm::ivec2 lastSceneSize() const { return sceneSize_; }

private:
    void DrawWidgets(World& world, int width, int height);
    /// `screen` is the drawable's size: a text wholly beside it is not rendered.
    void DrawText(const UiDrawItem& item, glm::vec2 screen);

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiBatch> ui_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<TextureCache> textures_;
    SceneTarget target_;
    glm::ivec2 sceneSize_{0};
    SceneView view_;
    UiDrawList widgets_;
    int drawCalls_ = 0;
    World* world_ = nullptr;
};

}  // namespace engine::gl
