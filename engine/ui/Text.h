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
///
/// Every label has an outline so it stays readable over a bright 3D view; it is drawn only where it
/// stands out from the text (light text gets the default dark outline, dark text none). Width 0 turns
/// it off.
class Text : public Graphic {
    EC_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    float outlineWidth = 2.0f;  ///< canvas units
    glm::vec4 outlineColor{0.04f, 0.05f, 0.1f, 0.85f};

    /// The outline drawn, in canvas units: outlineWidth when the outline contrasts with the text, else 0.
    float VisibleOutline() const;

    template <class B>
    static void Describe(B& b) {
        DescribeGraphic(b);
        b.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("bold", &Text::bold)
            .Field("outlineWidth", &Text::outlineWidth)
            .Field("outlineColor", &Text::outlineColor);
    }
};

}  // namespace engine
