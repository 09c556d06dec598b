#include "engine/ui/WidgetTree.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSet.h"

namespace engine {
namespace {

// The canvas its object stands for: the first one on it, as a lookup finds it.
bool Draws(const Canvas& canvas) {
    return canvas.object().GetComponent<Canvas>() == &canvas;
}

// A canvas inside another one that draws is part of that one.
bool InsideADrawingCanvas(const Canvas& canvas) {
    for (const SceneObject* o = canvas.object().parent(); o; o = o->parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        if (c && c->enabled()) return true;
    }
    return false;
}

// Where an object stands in the order a walk of the scene meets it: the roots of the scene before
// those kept across loads, a parent before its children, earlier siblings first.
size_t IndexAmongSiblings(const World& world, const SceneObject& o) {
    if (const SceneObject* p = o.parent()) {
        for (size_t i = 0; i < p->childCount(); ++i)
            if (p->child(i) == &o) return i;
        return 0;
    }
    size_t index = 0;
    world.ForEachRoot([&](SceneObject& r) {
        if (&r == &o) return true;
        ++index;
        return false;
    });
    return index;
}

size_t Depth(const SceneObject& o) {
    size_t d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

bool BeforeInScene(const World& world, const SceneObject& a, const SceneObject& b) {
    const SceneObject *x = &a, *y = &b;
    size_t dx = Depth(a), dy = Depth(b);
    for (; dx > dy; --dx) x = x->parent();
    for (; dy > dx; --dy) y = y->parent();
    if (x == y) return &a != x ? false : &b != y;  // one is inside the other: the outer one first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return IndexAmongSiblings(world, *x) < IndexAmongSiblings(world, *y);
}

void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

}  // namespace

void ActiveCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    const CanvasSet* set = world.Get<CanvasSet>();
    if (!set) return;
    for (Canvas* c : set->items()) {
        if (Draws(*c) && !InsideADrawingCanvas(*c)) out.push_back(c);
    }
    // An insertion sort with no buffer from the heap; there are only a few canvases.
    const auto before = [&](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return BeforeInScene(world, a->object(), b->object());
    };
    for (size_t i = 1; i < out.size(); ++i) {
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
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
