#pragma once

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
EC_ENUM_NAMES(TextAlignment, {"upperLeft", TextAlignment::UpperLeft},
              {"upperCenter", TextAlignment::UpperCenter}, {"upperRight", TextAlignment::UpperRight},
              {"middleLeft", TextAlignment::MiddleLeft}, {"middleCenter", TextAlignment::MiddleCenter},
              {"middleRight", TextAlignment::MiddleRight}, {"lowerLeft", TextAlignment::LowerLeft},
              {"lowerCenter", TextAlignment::LowerCenter}, {"lowerRight", TextAlignment::LowerRight})

/// A label. fontSize is in canvas units; the renderer scales it with the canvas.
/// Labels do not take taps unless raycastTarget is set, so a caption never hides what lies under it.
class Text : public Graphic {
    EC_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;

    template <class B>
    static void Describe(B& b) {
        DescribeGraphic(b);
        b.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
    }
};

}  // namespace engine
