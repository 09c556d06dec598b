#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// A widget's rectangle, laid out inside its parent's rectangle (the nearest ancestor with a
/// RectTransform, or the whole screen at the Canvas).
///
/// Anchors are fractions of the parent rect; the pivot is a fraction of this rect. sizeDelta and
/// anchoredPosition are in canvas units (reference pixels), scaled by the canvas's scale factor.
/// anchoredPosition places the pivot relative to the point the anchors give.
///
/// The object's Transform mirrors the layout: its local x/y is the pivot's offset from the parent's
/// pivot in canvas units. Moving the Transform (a tween, re-parenting, SetLocalPosition) moves the
/// widget, so a marker moved to local (0, 0, 0) sits on its new parent's pivot.
class RectTransform : public Component {
    EC_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition();
    void SetAnchoredPosition(glm::vec2 position);
    /// The pivot's point on the screen, in pixels (origin bottom-left).
    glm::vec2 screenPosition();
    /// Puts the pivot on a point of the screen, in pixels, whatever the anchors and the canvas scale
    /// (a marker placed over something the camera sees).
    void SetScreenPosition(glm::vec2 pixels);

    /// The rectangle in screen pixels, origin bottom-left.
    Rect ScreenRect();
    /// Scale factor of the canvas this widget is under (1 when none).
    float ScaleFactor();
    /// The outermost Canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;
    /// Writes the layout into the Transform (or takes a move of the Transform into the layout).
    /// Queries do it themselves; scene loads and creation do it so the Transform is right from the start.
    void SyncLayout() { Sync(); }

    void OnCreate() override { Sync(); }

    template <class B>
    static void Describe(B& b) {
        b.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    /// The parent's rect in pixels and its pivot, and the scale of canvas units.
    struct Frame {
        Rect rect;
        glm::vec2 pivot{0.5f};
        float scale = 1.0f;
    };
    Frame ParentFrame();
    bool IsCanvasRoot() const;
    /// Finds the root canvas and the nearest RectTransform above anew when the tree or the components
    /// on it have changed since they were last found: a widget placed every frame walks nothing.
    void FindAncestors() const;
    /// Brings anchoredPosition and the Transform's local position into agreement; returns the frame.
    Frame Sync();
    /// Sync's agreement for a widget under `f` (not the canvas root), the parent's frame just found.
    void SyncWith(const Frame& f);

    mutable Canvas* rootCanvas_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable uint64_t foundAtHierarchy_ = 0, foundAtComponents_ = 0;
    mutable bool found_ = false;
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 syncedOffset_{0.0f};
    glm::vec2 syncedLocal_{0.0f};
    bool synced_ = false;
};

}  // namespace engine
