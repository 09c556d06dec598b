#pragma once

#include "engine/core/AssetId.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Filled };
/// Filled images grow from the left (horizontal) or from the bottom (vertical); radial fills are not
/// drawn and fall back to horizontal.
enum class FillMethod { Horizontal, Vertical };
EC_ENUM_NAMES(ImageType, {"simple", ImageType::Simple}, {"filled", ImageType::Filled})
EC_ENUM_NAMES(FillMethod, {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical})

/// A sprite (or a plain colour when the sprite is empty) stretched over the widget's rectangle.
///
/// The shape can be a rounded rectangle with a border, shaded lighter at the top and darker at the
/// bottom; lengths are in canvas units. A filled image keeps the shape of its whole rectangle and shows
/// the filled share of it.
class Image : public Graphic {
    EC_COMPONENT(Image)
public:
    TextureId sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1; values outside are clamped when drawn.
    float fillAmount = 1.0f;
    /// At most half the shorter side: a square becomes a circle, a bar a pill.
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.6f};
    /// 0..1: how much lighter the top edge and darker the bottom edge are than the colour.
    float shade = 0.0f;

    /// fillAmount clamped to 0..1, or 1 for a simple image.
    float VisibleFraction() const;
    /// The part of `rect` that shows: all of it, or the filled share from the fill's origin.
    Rect VisibleRect(const Rect& rect) const;

    template <class B>
    static void Describe(B& b) {
        DescribeGraphic(b);
        b.Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("cornerRadius", &Image::cornerRadius)
            .Field("borderWidth", &Image::borderWidth)
            .Field("borderColor", &Image::borderColor)
            .Field("shade", &Image::shade);
    }
};

}  // namespace engine
