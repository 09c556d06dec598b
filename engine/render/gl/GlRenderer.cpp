#include "engine/render/gl/GlRenderer.h"

#include "engine/core/World.h"
#include "engine/render/SceneCollector.h"

namespace engine::gl {

GlRenderer::~GlRenderer() = default;

std::string GlRenderer::Init() {
    std::string error;
    auto scene = SceneRenderer::Create(error);
    auto ui = scene ? UiBatch::Create(error) : nullptr;
    auto text = ui ? TextRenderer::Create(error) : nullptr;
    if (!text) return error;
    textures_ = std::make_unique<TextureCache>();
    scene_ = std::move(scene);
    ui_ = std::move(ui);
    text_ = std::move(text);
    return {};
}

void GlRenderer::Release() {
    scene_.reset();
    ui_.reset();
    text_.reset();
    textures_.reset();
}

void GlRenderer::OnRender(World& world) {
    if (!ready()) return;
    const int width = world.screen().width, height = world.screen().height;
    CollectSceneView(world, view_);
    scene_->Draw(view_, *textures_, width, height);
    DrawWidgets(world, width, height);
    drawCalls_ = scene_->lastDrawCalls() + ui_->lastDrawCalls();
    text_->EndFrame();
}

void GlRenderer::DrawWidgets(World& /*world*/, int width, int height) {
    ui_->Begin(width, height);
    ui_->End();
}

}  // namespace engine::gl
