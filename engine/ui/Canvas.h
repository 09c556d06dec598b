#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Screen;

/// Root of a tree of widgets drawn over the 3D view. Layout is authored at `referenceResolution`;
/// the scale factor blends the width ratio (match 0) and the height ratio (match 1) of the screen to it.
class Canvas : public Component {
    EC_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    /// Canvases draw (and take taps) in ascending order; equal orders go by scene order.
    int sortOrder = 0;

    float ScaleFactor() const;
    float ScaleFactor(const Screen& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortOrder", &Canvas::sortOrder);
    }

private:
    /// The last scale worked out and what from: every widget of a frame asks, and the screen and the
    /// settings rarely change.
    struct Scaled {
        int width = 0, height = 0;
        glm::vec2 reference{0.0f};
        float match = 0.0f;
        bool operator==(const Scaled&) const = default;
    };
    mutable Scaled scaledFor_;
    mutable float scale_ = 1.0f;
};

}  // namespace engine
