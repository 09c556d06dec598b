#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::FindAncestors() const {
    const World& w = world();
    if (found_ && foundAtHierarchy_ == w.hierarchyChanges() && foundAtComponents_ == w.componentChanges())
        return;
    rootCanvas_ = nullptr;
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) rootCanvas_ = c;
    }
    parentRect_ = nullptr;
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        if (rootCanvas_ && &rootCanvas_->object() == o) break;
        // Objects without a RectTransform between widgets are see-through: they span their parent.
        if ((parentRect_ = o->GetComponent<RectTransform>())) break;
    }
    foundAtHierarchy_ = w.hierarchyChanges();
    foundAtComponents_ = w.componentChanges();
    found_ = true;
}

Canvas* RectTransform::RootCanvas() const {
    FindAncestors();
    return rootCanvas_;
}

float RectTransform::ScaleFactor() {
    Canvas* canvas = RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

RectTransform::Frame RectTransform::ParentFrame() {
    const Screen& screen = world().screen();
    Frame f{Rect{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}}, {0.5f, 0.5f}, 1.0f};
    FindAncestors();
    if (parentRect_) {
        f.rect = parentRect_->ScreenRect();
        f.pivot = parentRect_->pivot;
    }
    if (rootCanvas_) f.scale = rootCanvas_->ScaleFactor(screen);
    return f;
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* root = RootCanvas();
    return root && &root->object() == &object();
}

RectTransform::Frame RectTransform::Sync() {
    const Frame f = ParentFrame();
    if (!IsCanvasRoot()) SyncWith(f);
    return f;
}

void RectTransform::SyncWith(const Frame& f) {
    const glm::vec2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
    const glm::vec2 offset = f.rect.size() * (anchorRef - f.pivot) / f.scale;
    Transform& t = transform();
    const glm::vec2 local(t.localPosition());
    // Compared by value, not by version: a parent's move bumps our version without moving us.
    if (synced_ && local != syncedLocal_) {
        // Someone moved the Transform (a tween, re-parenting): it leads.
        anchoredPosition_ = local - offset;
    } else if (!synced_ || offset != syncedOffset_) {
        t.SetLocalPosition({anchoredPosition_ + offset, t.localPosition().z});
    }
    syncedOffset_ = offset;
    syncedLocal_ = glm::vec2(t.localPosition());
    synced_ = true;
}

glm::vec2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const Frame f = Sync();
    anchoredPosition_ = position;
    synced_ = false;  // the sync writes it to the Transform
    // Writing our own position moves nothing above us: the frame just found still holds.
    if (!IsCanvasRoot()) SyncWith(f);
}

glm::vec2 RectTransform::screenPosition() {
    const Rect r = ScreenRect();
    return r.min + r.size() * pivot;
}

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
    if (IsCanvasRoot()) return;  // the canvas spans the screen
    const Frame f = Sync();
    const glm::vec2 cornerMin = f.rect.min + f.rect.size() * anchorMin;
    const glm::vec2 cornerMax = f.rect.min + f.rect.size() * anchorMax;
    const glm::vec2 anchorPoint = cornerMin + (cornerMax - cornerMin) * pivot;
    anchoredPosition_ = (pixels - anchorPoint) / f.scale;
    synced_ = false;
    SyncWith(f);  // the frame the position was worked out in, found just now
}

Rect RectTransform::ScreenRect() {
    if (IsCanvasRoot()) {
        // The canvas spans the screen, whatever its own anchors say.
        const Screen& screen = world().screen();
        return Rect{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}};
    }
    const Frame f = Sync();
    const glm::vec2 parentSize = f.rect.size();
    const glm::vec2 cornerMin = f.rect.min + parentSize * anchorMin;
    const glm::vec2 cornerMax = f.rect.min + parentSize * anchorMax;
    const glm::vec2 size = cornerMax - cornerMin + sizeDelta * f.scale;
    const glm::vec2 anchorPoint = cornerMin + (cornerMax - cornerMin) * pivot;
    const glm::vec2 pivotPoint = anchorPoint + anchoredPosition_ * f.scale;
    Rect r;
    r.min = pivotPoint - size * pivot;
    r.max = r.min + size;
    return r;
}

}  // namespace engine
