#include "engine/ui/WidgetTree.h"

#include <algorithm>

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

std::vector<Canvas*> ActiveCanvases(World& world) {
    std::vector<Canvas*> out;
    for (SceneObject* root : world.Roots()) FindCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<SceneObject*> VisibleObjects(Canvas& canvas) {
    std::vector<SceneObject*> out;
    if (canvas.object().activeInHierarchy()) Collect(canvas.object(), out);
    return out;
}

}  // namespace engine
