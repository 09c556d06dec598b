#include "engine/ui/WidgetTree.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

void FindCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf()) return;
    Canvas* c = o.GetComponent<Canvas>();
    if (c && c->enabled()) {
        out.push_back(c);
        return;  // a canvas inside it is part of it
    }
    for (size_t i = 0; i < o.childCount(); ++i) FindCanvases(*o.child(i), out);
}

void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

}  // namespace

void ActiveCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    world.ForEachRoot([&](SceneObject& root) {
        FindCanvases(root, out);
        return false;
    });
    // An insertion sort keeps scene order among equal sortOrders, as a stable sort does, with no buffer
    // from the heap; there are only a few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j)
            std::swap(out[j], out[j - 1]);
    }
}

std::vector<Canvas*> ActiveCanvases(World& world) {
    std::vector<Canvas*> out;
    ActiveCanvases(world, out);
    return out;
}

void VisibleObjects(Canvas& canvas, std::vector<SceneObject*>& out) {
    out.clear();
    if (canvas.object().activeInHierarchy()) Collect(canvas.object(), out);
}

std::vector<SceneObject*> VisibleObjects(Canvas& canvas) {
    std::vector<SceneObject*> out;
    VisibleObjects(canvas, out);
    return out;
}

}  // namespace engine
