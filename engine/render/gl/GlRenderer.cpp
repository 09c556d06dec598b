#include "engine/render/gl/GlRenderer.h"

#include <cmath>
#include <string_view>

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

// How many triangles of the 3D pass the software renderer is handed at a time: some six runs a day
// frame. Each run ends with every drawing thread waiting for the others, which costs little on an idle
// machine and a lot on a busy one; runs of 2000 drew no faster when idle and slower when busy.
constexpr long kSoftwareFlushTriangles = 5000;

// Where a block of `size` sits inside `rect` for the alignment, snapped to whole pixels so text stays sharp.
glm::vec2 AlignedOrigin(const Rect& rect, glm::vec2 size, TextAlignment alignment) {
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // row 0 is the top
    const glm::vec2 room = rect.size() - size;
    const float x = rect.min.x + room.x * 0.5f * static_cast<float>(column);
    const float y = rect.min.y + room.y * (1.0f - 0.5f * static_cast<float>(row));
    return {std::round(x), std::round(y)};
}

// Whether a box in screen pixels reaches into a screen of that size.
bool OnScreen(glm::vec2 min, glm::vec2 max, glm::vec2 screen) {
    return max.x > 0.0f && max.y > 0.0f && min.x < screen.x && min.y < screen.y;
}

// Whether an image's quad, turned about its pivot, may reach into the screen.
bool OnScreen(const UiDrawItem& image, glm::vec2 screen) {
    const Rect& r = image.visibleRect;
    if (image.turn == 0.0f) return OnScreen(r.min, r.max, screen);
    const glm::vec2 far = glm::max(glm::abs(r.min - image.pivot), glm::abs(r.max - image.pivot));
    const float reach = glm::length(far);
    return OnScreen(image.pivot - reach, image.pivot + reach, screen);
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
        library->DropPixels(name);  // the GPU has it now; a lost context reads it again
        return true;
    });
    scene_ = std::move(scene).value();
    // The software renderer bins a whole pass before its threads draw any of it, unless handed it in
    // pieces: then drawing the near, costly part overlaps binning the rest.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name && std::string_view(name).find("llvmpipe") != std::string_view::npos)
        scene_->SetFlushTriangles(kSoftwareFlushTriangles);
    scene_->SetMeshSource([this](MeshId id) -> const MeshData* {
        ModelLibrary* models = world_ ? world_->Get<ModelLibrary>() : nullptr;
        const MeshPart* part = models ? models->Part(id) : nullptr;
        return part ? &part->data : nullptr;
    });
    ui_ = std::move(ui).value();
    ui_->SetPlainTexture(textures_->white());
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
    // A view with no meshes (the splash, a menu over a plain background) is only cleared and its sky
    // drawn: neither needs the scaled or multisampled target, whose first use costs the first frame.
    const bool offscreen = !view_.meshes.empty() &&
                           (scaled != glm::ivec2(width, height) || quality.msaaSamples > 0) &&
                           target_.Begin(scaled.x, scaled.y, quality.msaaSamples);
    sceneSize_ = offscreen ? scaled : glm::ivec2(width, height);
    scene_->Draw(view_, *textures_, sceneSize_.x, sceneSize_.y, quality);
    if (offscreen) target_.End(width, height);
    DrawWidgets(world, width, height);
    drawCalls_ = scene_->lastDrawCalls() + ui_->lastDrawCalls();
    text_->EndFrame();
}

void GlRenderer::DrawText(const UiDrawItem& item, glm::vec2 screen) {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontPixels)));
    style.bold = item.bold;
    const int room = static_cast<int>(item.rect.size().x);
    if (!OnScreen(item.rect.min, item.rect.max, screen)) {
        // A text beside the screen (one about to slide in, as the splash's title does on the first
        // frame) is measured rather than rendered, and left out while all of it lies outside. A text
        // that would wrap is drawn as ever: its lines are not known before it is.
        const TextTexture line = text_->Measure(item.text, style);
        if (line.width > 0 && line.height > 0 && (room <= 0 || line.width <= room)) {
            const glm::vec2 size(static_cast<float>(line.width), static_cast<float>(line.height));
            const glm::vec2 origin = AlignedOrigin(item.rect, size, item.alignment);
            // Metrics give the rendered size; the outline reaches its width further on every side.
            const float margin = item.outlinePixels + 2.0f;
            if (!OnScreen(origin - margin, origin + size + margin, screen)) return;
        }
    }
    int wrap = 0;
    TextTexture t = text_->Get(item.text, style);
    if (t.width > room && room > 0) {
        wrap = room;
        t = text_->Get(item.text, style, wrap);
    }
    if (t.texture == 0) return;
    const glm::vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
    const glm::vec2 origin = AlignedOrigin(item.rect, size, item.alignment);
    // Text rows come top-down, so the bottom of the quad samples the texture's last row.
    if (item.outlinePixels > 0.0f) {
        TextStyle outlined = style;
        outlined.outline = static_cast<int>(std::lround(item.outlinePixels));
        const TextTexture o = text_->Get(item.text, outlined, wrap);
        if (o.texture != 0) {
            const glm::vec2 at = origin - glm::vec2(static_cast<float>(outlined.outline));
            // Anchored at the top like the plain text, whatever the outlined lines add below.
            const glm::vec2 osize(static_cast<float>(o.width), static_cast<float>(o.height));
            const glm::vec2 top =
                at + glm::vec2(0.0f, size.y + 2.0f * static_cast<float>(outlined.outline) - osize.y);
            ui_->Quad(o.texture, top, top + osize, {0, 1}, {1, 0}, item.outlineColor);
        }
    }
    ui_->Quad(t.texture, origin, origin + size, {0, 1}, {1, 0}, item.color);
}

void GlRenderer::DrawWidgets(World& world, int width, int height) {
    ui_->Begin(width, height);
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const UiCanvasDraw& canvas : widgets_.Collect(world)) {
        for (const UiDrawItem& item : canvas.items) {
            if (item.kind == UiDrawItem::Kind::Image) {
                if (!OnScreen(item, screen)) continue;
                glm::vec2 uvMax(1.0f);
                if (item.imageType == ImageType::Filled) {
                    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
                    if (fill <= 0.0f) continue;
                    (item.fillMethod == FillMethod::Vertical ? uvMax.y : uvMax.x) = fill;
                }
                const GLuint texture = textures_->Get(item.sprite);
                // A mirrored image samples its sprite from right to left.
                glm::vec2 uvMin(0.0f);
                if (item.mirrored) std::swap(uvMin.x, uvMax.x);
                if (item.cornerRadius > 0.0f || item.borderWidth > 0.0f || item.shade > 0.0f ||
                    item.turn != 0.0f) {
                    const UiBatch::Shape shape{item.rect.min,    item.rect.max,    item.cornerRadius,
                                               item.borderWidth, item.borderColor, item.shade,
                                               item.turn,        item.pivot};
                    ui_->Quad(texture, item.visibleRect.min, item.visibleRect.max, uvMin, uvMax, item.color,
                              shape);
                } else {
                    ui_->Quad(texture, item.visibleRect.min, item.visibleRect.max, uvMin, uvMax, item.color);
                }
                continue;
            }
            DrawText(item, screen);
        }
    }
    ui_->End();
}

}  // namespace engine::gl
