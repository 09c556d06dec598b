#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Base of the widgets that draw: a colour, and whether the widget takes (and blocks) taps.
/// A disabled graphic neither draws nor takes taps.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

protected:
    template <class B>
    static void DescribeGraphic(B& b) {
        b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace engine
