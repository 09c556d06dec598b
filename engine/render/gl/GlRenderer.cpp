#include "engine/render/gl/GlRenderer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {
namespace {

// Where a block of `size` sits inside `rect` for the alignment, snapped to whole pixels so text stays sharp.
glm::vec2 AlignedOrigin(const Rect& rect, glm::vec2 size, TextAlignment alignment) {
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // row 0 is the top
    const glm::vec2 room = rect.size() - size;
    const float x = rect.min.x + room.x * 0.5f * static_cast<float>(column);
    const float y = rect.min.y + room.y * (1.0f - 0.5f * static_cast<float>(row));
    return {std::round(x), std::round(y)};
}

}  // namespace

GlRenderer::~GlRenderer() = default;

std::string GlRenderer::Init() {
    std::string error;
    auto scene = SceneRenderer::Create(error);
    auto ui = scene ? UiBatch::Create(error) : nullptr;
    auto text = ui ? TextRenderer::Create(error) : nullptr;
    if (!text) return error;
    textures_ = std::make_unique<TextureCache>();
    textures_->SetSource([this](const std::string& name, RgbaPixels& out) {
        TextureLibrary* library = world_ ? world_->Get<TextureLibrary>() : nullptr;
        const Texture* t = library ? library->Get(name) : nullptr;
        if (!t || t->width <= 0 || t->height <= 0) return false;
        // Image rows run top-down; texture coordinates start at the bottom.
        const size_t row = static_cast<size_t>(t->width) * 4;
        if (t->rgba.size() < row * static_cast<size_t>(t->height)) return false;
        out.width = t->width;
        out.height = t->height;
        out.pixels.resize(row * static_cast<size_t>(t->height));
        for (int y = 0; y < t->height; ++y) {
            std::copy_n(t->rgba.data() + static_cast<size_t>(t->height - 1 - y) * row, row,
                        out.pixels.data() + static_cast<size_t>(y) * row);
        }
        return true;
    });
    scene->SetMeshSource([this](MeshId id) -> const MeshData* {
        ModelLibrary* models = world_ ? world_->Get<ModelLibrary>() : nullptr;
        const MeshPart* part = models ? models->Part(id) : nullptr;
        return part ? &part->data : nullptr;
    });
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
    world_ = &world;
    const int width = world.screen().width, height = world.screen().height;
    CollectSceneView(world, view_);
    scene_->Draw(view_, *textures_, width, height);
    DrawWidgets(world, width, height);
    drawCalls_ = scene_->lastDrawCalls() + ui_->lastDrawCalls();
    text_->EndFrame();
}

void GlRenderer::DrawWidgets(World& world, int width, int height) {
    ui_->Begin(width, height);
    for (const UiCanvasDraw& canvas : CollectDrawList(world)) {
        for (const UiDrawItem& item : canvas.items) {
            if (item.kind == UiDrawItem::Kind::Image) {
                glm::vec2 uvMax(1.0f);
                if (item.imageType == ImageType::Filled) {
                    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
                    if (fill <= 0.0f) continue;
                    (item.fillMethod == FillMethod::Vertical ? uvMax.y : uvMax.x) = fill;
                }
                ui_->Quad(textures_->Get(item.sprite), item.visibleRect.min, item.visibleRect.max, {0, 0},
                          uvMax, item.color);
                continue;
            }
            const int pixels = std::max(1, static_cast<int>(std::lround(item.fontPixels)));
            const int room = static_cast<int>(item.rect.size().x);
            TextTexture t = text_->Get(item.text, pixels);
            if (t.width > room && room > 0) t = text_->Get(item.text, pixels, room);
            if (t.texture == 0) continue;
            const glm::vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
            const glm::vec2 origin = AlignedOrigin(item.rect, size, item.alignment);
            // Text rows come top-down, so the bottom of the quad samples the texture's last row.
            ui_->Quad(t.texture, origin, origin + size, {0, 1}, {1, 0}, item.color);
        }
    }
    ui_->End();
}

}  // namespace engine::gl
