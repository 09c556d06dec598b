#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOverlay.h"
#include "engine/ui/WidgetTree.h"

namespace engine {
namespace {

// How far the object's right axis has turned on the screen (x right, y up).
float ScreenTurn(const SceneObject& o) {
    const glm::vec3 right = o.transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    if (std::abs(right.y) < 1e-6f && right.x > 0.0f) return 0.0f;
    return std::atan2(right.y, right.x);
}

}  // namespace

std::vector<UiCanvasDraw> CollectDrawList(World& world) {
    std::vector<UiCanvasDraw> out;
    for (Canvas* canvas : ActiveCanvases(world)) {
        UiCanvasDraw draw;
        draw.canvas = canvas;
        draw.sortOrder = canvas->sortOrder;
        draw.scaleFactor = canvas->ScaleFactor();
        for (SceneObject* o : VisibleObjects(*canvas)) {
            RectTransform* rt = o->GetComponent<RectTransform>();
            if (!rt) continue;
            for (Graphic* g : o->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                UiDrawItem item;
                item.object = o;
                item.rect = rt->ScreenRect();
                item.color = g->color;
                if (auto* image = dynamic_cast<Image*>(g)) {
                    item.kind = UiDrawItem::Kind::Image;
                    item.sprite = image->sprite;
                    item.imageType = image->type;
                    item.fillMethod = image->fillMethod;
                    item.fill = image->VisibleFraction();
                    item.visibleRect = image->VisibleRect(item.rect);
                    item.turn = ScreenTurn(*o);
                    item.pivot = item.rect.min + item.rect.size() * rt->pivot;
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    item.kind = UiDrawItem::Kind::Text;
                    item.text = text->text;
                    item.fontPixels = static_cast<float>(text->fontSize) * draw.scaleFactor;
                    item.alignment = text->alignment;
                } else {
                    continue;
                }
                draw.items.push_back(std::move(item));
            }
        }
        out.push_back(std::move(draw));
    }
    for (Subsystem* s : world.subsystems()) {
        const auto* overlay = dynamic_cast<const UiOverlay*>(s);
        if (!overlay) continue;
        UiCanvasDraw layer;
        overlay->AppendOverlay(world, layer.items);
        if (!layer.items.empty()) out.push_back(std::move(layer));
    }
    return out;
}

}  // namespace engine
