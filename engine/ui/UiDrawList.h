#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AssetId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class World;
class Canvas;
class SceneObject;

/// One thing to draw, in screen pixels (origin bottom-left).
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const SceneObject* object = nullptr;
    Rect rect;  ///< the widget's whole rectangle
    glm::vec4 color{1.0f};

    // Images: the sprite (empty: a plain colour) over visibleRect, the filled share of rect. The
    // sprite's texture coordinates cover the same share: 0..fill along the fill direction. The shape
    // (corners, border, shade) belongs to the whole rect; lengths are pixels.
    TextureId sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fill = 1.0f;
    Rect visibleRect;
    float cornerRadius = 0.0f;  ///< at most half the rect's shorter side
    float borderWidth = 0.0f;
    glm::vec4 borderColor{0.0f};
    float shade = 0.0f;  ///< 0..1
    /// Images turn with their object's rotation about the screen's normal: radians, counter-clockwise,
    /// about the widget's pivot (in pixels), the turn of the image's up axis. 0 for an upright widget.
    float turn = 0.0f;
    glm::vec2 pivot{0.0f};

    /// The image shows mirrored left to right: its Transform turns its own right axis to the left of
    /// its up axis on the screen (a HUD arrow turned half round about the vertical). `turn` then is
    /// where its up axis points.
    bool mirrored = false;

    // Texts: the string, laid out in rect.
    std::string text;
    float fontPixels = 0.0f;  ///< fontSize times the canvas scale
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    float outlinePixels = 0.0f;  ///< 0: no outline
    glm::vec4 outlineColor{0.0f};
};

/// A canvas's visible widgets, first drawn first.
struct UiCanvasDraw {
    const Canvas* canvas = nullptr;
    int sortOrder = 0;
    float scaleFactor = 1.0f;
    std::vector<UiDrawItem> items;
};

/// What the widgets of every active canvas look like now, canvases in drawing order, then the overlay
/// layers of the subsystems that draw over everything (UiOverlay). Collected anew each frame into the
/// storage of the last one, so a steady screen takes nothing from the heap.
class UiDrawList {
public:
    const std::vector<UiCanvasDraw>& Collect(World& world);

private:
    std::vector<UiCanvasDraw> layers_;
    std::vector<Canvas*> canvases_;
    std::vector<SceneObject*> objects_;
};

/// The same, once.
std::vector<UiCanvasDraw> CollectDrawList(World& world);

}  // namespace engine
