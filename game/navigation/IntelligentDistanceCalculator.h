#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

/// The HUD's guidance to the current target: while the target is in view a marker stands 50 pixels
/// above it with the distance; while it is out of view an arrow turns towards it with the distance.
/// The day's events set the target and the camera it is seen through. While either is unset, or that
/// camera is switched off, the arrow, the marker and both texts are hidden.
class IntelligentDistanceCalculator : public engine::Component {
    EC_COMPONENT(IntelligentDistanceCalculator)
public:
    /// Nearer than this, the marker's text is a single space.
    static constexpr float kNearDistance = 3.0f;
    /// How far above the target's screen point the marker stands, in pixels.
    static constexpr float kMarkerLift = 50.0f;

    engine::ObjectRef playerCamera;  ///< its object carries the camera the target is seen through
    engine::ObjectRef targetDestination;
    engine::ObjectRef arrow2D_Object;  ///< turned towards the target; never shown or hidden itself
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> destinatonImage;
    engine::Ref<engine::Text> distanceWithArrow_Text;
    engine::Ref<engine::Text> distanceOnDestination_Text;

    void OnFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("playerCamera", &IntelligentDistanceCalculator::playerCamera)
            .Field("targetDestination", &IntelligentDistanceCalculator::targetDestination)
            .Field("arrow2D_Object", &IntelligentDistanceCalculator::arrow2D_Object)
            .Field("arrowImage", &IntelligentDistanceCalculator::arrowImage)
            .Field("destinatonImage", &IntelligentDistanceCalculator::destinatonImage)
            .Field("distanceWithArrow_Text", &IntelligentDistanceCalculator::distanceWithArrow_Text)
            .Field("distanceOnDestination_Text", &IntelligentDistanceCalculator::distanceOnDestination_Text);
    }

private:
    void HideAll();
    /// Stands for the near marker's blank text among the figures.
    static constexpr long long kNear = -1;
    /// What a label was last given, so the same figure is not written out again every frame.
    struct Shown {
        const engine::Text* label = nullptr;
        long long metres = 0;
        std::string text;
    };
    static void Show(engine::Text& label, long long metres, Shown& shown);
    engine::ComponentLookup<engine::Camera> camera_;
    engine::ComponentLookup<engine::RectTransform> markerRect_;
    /// The target's viewport point as last worked out, and from what: a camera and a target that
    /// stand still see it where it was, without a projection each frame.
    struct Viewed {
        const engine::Camera* camera = nullptr;
        uint64_t cameraVersion = 0;
        float fieldOfView = 0.0f;
        glm::ivec2 pixels{0};
        glm::vec3 target{0.0f};
        bool operator==(const Viewed&) const = default;
    };
    std::optional<Viewed> viewed_;
    glm::vec3 viewport_{0.0f};
    Shown arrowShown_, markerShown_;

    glm::vec3 destinationPosition{0.0f};
    float totalDistance = 0.0f;
    bool hidden_ = false;  ///< everything was hidden for want of a reference
    /// Where the marker was last put, on a screen of which size: placing it walks the whole UI
    /// hierarchy, so a marker that stays put is not placed again.
    struct Placed {
        glm::vec2 at;
        int screenWidth, screenHeight;
        bool operator==(const Placed&) const = default;
    };
    std::optional<Placed> markerAt_;
};

}  // namespace game
