#include "engine/render/gl/GlRenderer.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/QualityPreset.h"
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

// An image turned about its pivot: the same quad with its corners rotated.
void TurnedQuad(UiBatch& batch, GLuint texture, const UiDrawItem& item, glm::vec2 uvMax) {
    const float c = std::cos(item.turn), s = std::sin(item.turn);
    auto at = [&](glm::vec2 p, glm::vec2 uv) {
        const glm::vec2 d = p - item.pivot;
        return UiBatch::Vertex{item.pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c), uv, item.color};
    };
    const Rect& r = item.visibleRect;
    const UiBatch::Vertex a = at(r.min, {0, 0}), b = at({r.max.x, r.min.y}, {uvMax.x, 0}),
                          d = at(r.max, uvMax), e = at({r.min.x, r.max.y}, {0, uvMax.y});
    batch.Triangles(texture, {a, b, d, a, d, e});
}

}  // namespace

GlRenderer::~GlRenderer() = default;

Result<> GlRenderer::Init() {
    Result<std::unique_ptr<SceneRenderer>> scene = SceneRenderer::Create();
    if (!scene) return Fail(scene.error());
    Result<std::unique_ptr<UiBatch>> ui = UiBatch::Create();
    if (!ui) return Fail(ui.error());
    Result<std::unique_ptr<TextRenderer>> text = TextRenderer::Create();
    if (!text) return Fail(text.error());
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
    scene_ = std::move(scene).value();
    scene_->SetMeshSource([this](MeshId id) -> const MeshData* {
        ModelLibrary* models = world_ ? world_->Get<ModelLibrary>() : nullptr;
        const MeshPart* part = models ? models->Part(id) : nullptr;
        return part ? &part->data : nullptr;
    });
    ui_ = std::move(ui).value();
    text_ = std::move(text).value();
    return {};
}

void GlRenderer::Release() {
    target_.Release();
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
    const QualityPreset& quality = QualityPresetFor(Application::Of(world).qualityLevel());
    const glm::ivec2 scaled =
        glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(width, height) * quality.renderScale)));
    const bool offscreen = (scaled != glm::ivec2(width, height) || quality.msaaSamples > 0) &&
                           target_.Begin(scaled.x, scaled.y, quality.msaaSamples);
    sceneSize_ = offscreen ? scaled : glm::ivec2(width, height);
    scene_->Draw(view_, *textures_, sceneSize_.x, sceneSize_.y);
    if (offscreen) target_.End(width, height);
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
                const GLuint texture = textures_->Get(item.sprite);
                if (item.turn != 0.0f) {
                    TurnedQuad(*ui_, texture, item, uvMax);
                } else {
                    ui_->Quad(texture, item.visibleRect.min, item.visibleRect.max, {0, 0}, uvMax, item.color);
                }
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
