#include "game/navigation/IntelligentDistanceCalculator.h"

#include <cmath>

#include "engine/core/ConfigFault.h"
#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// The arrow's angle is measured from a point this far ahead of the camera, not from the camera.
constexpr float kArrowPivotAhead = 3.0f;

}  // namespace

void IntelligentDistanceCalculator::Show(engine::Text& label, long long metres, Shown& shown) {
    // The figure changes a few times a second at most: the text is written only then, unless
    // something else wrote the label meanwhile.
    if (shown.label == &label && shown.metres == metres && label.text == shown.text) return;
    shown.label = &label;
    shown.metres = metres;
    shown.text = metres == kNear ? " " : engine::DecimalText(metres) + "m";
    label.text = shown.text;
}

void IntelligentDistanceCalculator::HideAll() {
    hidden_ = true;
    markerAt_.reset();
    arrowImage->object().SetActive(false);
    destinatonImage->object().SetActive(false);
    distanceWithArrow_Text->object().SetActive(false);
    distanceOnDestination_Text->object().SetActive(false);
}

void IntelligentDistanceCalculator::OnFrame() {
    // Before the day sets them (or once what they point at is gone) there is nothing to point to.
    if (!playerCamera || !targetDestination) {
        HideAll();
        return;
    }
    const engine::Camera* camera = camera_.Find(*playerCamera);
    if (!camera) engine::ThrowMissingFault("playerCamera camera");
    // Nobody looks through a camera that is off (the cart's, during a product's close-up): a marker
    // placed through it would stand somewhere meaningless on the screen.
    if (!camera->isActiveAndEnabled()) {
        HideAll();
        return;
    }
    if (hidden_) {
        // The marker's text is otherwise the scene's to show with the marker; it comes back here.
        hidden_ = false;
        distanceOnDestination_Text->object().SetActive(true);
    }
    const engine::Transform& view = playerCamera->transform();
    const glm::vec3 c = view.position();
    const glm::vec3 t = targetDestination->transform().position();
    totalDistance = glm::distance(t, c);
    const Viewed viewed{camera, view.version(), camera->fieldOfView, camera->PixelSize(), t};
    if (viewed_ != viewed) {
        viewport_ = camera->WorldToViewportPoint(t);
        viewed_ = viewed;
    }
    const glm::vec3 v = viewport_;
    // The height is not tested: a target above or below the view but within its width is in view.
    const bool inView = v.x >= 0.0f && v.x <= 1.0f && v.z - 1.0f >= 0.0f;

    if (!inView) {
        markerAt_.reset();
        arrowImage->object().SetActive(true);
        distanceWithArrow_Text->object().SetActive(true);
        destinatonImage->object().SetActive(false);
        const glm::vec3 local = view.InverseTransformPoint(t);
        const float theta = std::atan2(local.x, local.z - kArrowPivotAhead) * kDegreesPerRadian;
        arrow2D_Object->transform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, theta));
        Show(*distanceWithArrow_Text, engine::RoundToInt(totalDistance), arrowShown_);
        return;
    }
    destinatonImage->object().SetActive(true);
    arrowImage->object().SetActive(false);
    Show(*distanceOnDestination_Text,
         totalDistance < kNearDistance ? kNear : engine::RoundToInt(totalDistance), markerShown_);
    distanceWithArrow_Text->object().SetActive(false);
    // The screen point is the viewport point in pixels: the projection is not worked out twice.
    const glm::ivec2 pixels = viewed.pixels;
    destinationPosition = {v.x * static_cast<float>(pixels.x), v.y * static_cast<float>(pixels.y), v.z};
    engine::RectTransform* marker = markerRect_.Find(destinatonImage->object());
    if (!marker) engine::ThrowMissingFault("destinatonImage rect");
    const engine::Screen& screen = world().screen();
    const glm::vec2 at(destinationPosition.x, destinationPosition.y + kMarkerLift);
    const Placed placed{at, screen.width, screen.height};
    if (markerAt_ == placed) return;
    markerAt_ = placed;
    marker->SetScreenPosition(at);
}

}  // namespace game
