#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOverlay.h"
#include "engine/ui/WidgetTree.h"

namespace engine {
namespace {

/// Canvas units to pixels; negative or non-finite lengths count as none.
float Pixels(float units, float scale) {
    return std::isfinite(units) && units > 0.0f ? units * scale : 0.0f;
}

Rect ScaledAbout(const Rect& r, glm::vec2 centre, float scale) {
    return {centre + (r.min - centre) * scale, centre + (r.max - centre) * scale};
}

/// The nearest button on the object or above it, up to the canvas: its press shows on all it holds.
const Button* OwningButton(const SceneObject& o, const Canvas& canvas) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (const Button* b = p->GetComponent<Button>(); b && b->enabled()) return b;
        if (p == &canvas.object()) break;
    }
    return nullptr;
}

/// Applies a held or dimmed button's look to one of its widgets.
void ApplyLook(UiDrawItem& item, const Button& button) {
    const Button::Look look = button.CurrentLook();
    item.color *= look.tint;
    item.borderColor *= look.tint;
    item.outlineColor.a *= look.tint.a;
    if (look.scale == 1.0f) return;
    RectTransform* rt = button.object().GetComponent<RectTransform>();
    const glm::vec2 centre = rt ? rt->ScreenRect().center() : item.rect.center();
    item.rect = ScaledAbout(item.rect, centre, look.scale);
    item.visibleRect = ScaledAbout(item.visibleRect, centre, look.scale);
    item.pivot = centre + (item.pivot - centre) * look.scale;
    item.cornerRadius *= look.scale;
    item.borderWidth *= look.scale;
    item.fontPixels *= look.scale;
    item.outlinePixels *= look.scale;
}

// How far the object's up axis has turned on the screen (x right, y up), and whether its right axis
// has come round to the other side of it (a turn about a screen axis mirrors the image).
float ScreenTurn(const SceneObject& o, bool& mirrored) {
    const glm::quat q = o.transform().rotation();
    const glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
    mirrored = right.x * up.y - right.y * up.x < 0.0f;
    if (std::abs(up.x) < 1e-6f && up.y > 0.0f) return 0.0f;
    return std::atan2(-up.x, up.y);
}

// The next item of a layer: last frame's in its slot when there is one, made afresh but keeping the
// storage of its strings, so a text or sprite name that fits it is copied without the heap.
UiDrawItem& NextItem(std::vector<UiDrawItem>& items, size_t& used) {
    if (used == items.size()) items.emplace_back();
    UiDrawItem& item = items[used++];
    std::string text = std::move(item.text), sprite = std::move(item.sprite.name);
    item = UiDrawItem{};
    text.clear();
    sprite.clear();
    item.text = std::move(text);
    item.sprite.name = std::move(sprite);
    return item;
}

}  // namespace

const std::vector<UiCanvasDraw>& UiDrawList::Collect(World& world) {
    size_t layers = 0;
    auto nextLayer = [&]() -> UiCanvasDraw& {
        if (layers == layers_.size()) layers_.emplace_back();
        return layers_[layers++];
    };
    ActiveCanvases(world, canvases_);
    for (Canvas* canvas : canvases_) {
        UiCanvasDraw& draw = nextLayer();
        draw.canvas = canvas;
        draw.sortOrder = canvas->sortOrder;
        draw.scaleFactor = canvas->ScaleFactor();
        size_t items = 0;
        VisibleObjects(*canvas, objects_);
        for (SceneObject* o : objects_) {
            RectTransform* rt = o->GetComponent<RectTransform>();
            if (!rt) continue;
            o->ForEachComponent<Graphic>([&](Graphic& g) {
                auto* image = dynamic_cast<Image*>(&g);
                auto* text = image ? nullptr : dynamic_cast<Text*>(&g);
                if (!g.enabled() || (!image && !text)) return;
                UiDrawItem& item = NextItem(draw.items, items);
                item.object = o;
                item.rect = rt->ScreenRect();
                item.color = g.color;
                const float scale = draw.scaleFactor;
                if (image) {
                    item.kind = UiDrawItem::Kind::Image;
                    item.sprite.name = image->sprite.name;
                    item.imageType = image->type;
                    item.fillMethod = image->fillMethod;
                    item.fill = image->VisibleFraction();
                    item.visibleRect = image->VisibleRect(item.rect);
                    const glm::vec2 size = item.rect.size();
                    item.cornerRadius = std::min(Pixels(image->cornerRadius, scale),
                                                 std::max(0.0f, std::min(size.x, size.y) * 0.5f));
                    item.borderWidth = Pixels(image->borderWidth, scale);
                    item.borderColor = image->borderColor;
                    item.shade = std::isfinite(image->shade) ? std::clamp(image->shade, 0.0f, 1.0f) : 0.0f;
                    item.turn = ScreenTurn(*o, item.mirrored);
                    item.pivot = item.rect.min + item.rect.size() * rt->pivot;
                } else {
                    item.kind = UiDrawItem::Kind::Text;
                    item.text = text->text;
                    item.fontPixels = static_cast<float>(text->fontSize) * scale;
                    item.alignment = text->alignment;
                    item.bold = text->bold;
                    // At least a pixel, or a small canvas loses the outline that keeps the text readable.
                    const float outline = text->VisibleOutline();
                    item.outlinePixels = outline > 0.0f ? std::max(1.0f, std::round(outline * scale)) : 0.0f;
                    item.outlineColor = text->outlineColor;
                    item.outlineColor.a *= text->color.a;
                }
                if (const Button* button = OwningButton(*o, *canvas)) ApplyLook(item, *button);
            });
        }
        draw.items.resize(items);
    }
    for (Subsystem* s : world.subsystems()) {
        const auto* overlay = dynamic_cast<const UiOverlay*>(s);
        if (!overlay) continue;
        UiCanvasDraw& layer = nextLayer();
        layer.canvas = nullptr;
        layer.sortOrder = 0;
        layer.scaleFactor = 1.0f;
        layer.items.clear();
        overlay->AppendOverlay(world, layer.items);
        if (layer.items.empty()) --layers;  // the slot stays for the next one
    }
    layers_.resize(layers);
    return layers_;
}

std::vector<UiCanvasDraw> CollectDrawList(World& world) {
    UiDrawList list;
    return list.Collect(world);
}

}  // namespace engine
