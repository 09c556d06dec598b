#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class GameManager;

/// One day's ride: the vehicle, its driving controls, the camera that follows it, and how the day's
/// objective tells the player to go to the mall with it.
struct DayRide {
    engine::ObjectRef vehicle;
    engine::ObjectRef controls;
    engine::ObjectRef camera;
    std::string objective;

    template <class B>
    static void Describe(B& b) {
        b.Field("vehicle", &DayRide::vehicle)
            .Field("controls", &DayRide::controls)
            .Field("camera", &DayRide::camera)
            .Field("objective", &DayRide::objective);
    }
};

/// The vehicle each day is played with, fixed by the scene: when the gameplay scene is created, the day's
/// ride becomes the registry's vehicle (with its controls and camera) and the other days' vehicles leave.
class DayRides : public engine::Component {
    EC_COMPONENT(DayRides)
public:
    engine::Ref<GameManager> registry;
    engine::SceneArray<DayRide> days;  ///< day d at d - 1
    /// The objective dialog's body; the day's objective goes in when it has one.
    engine::Ref<engine::Text> objectiveBody;

    void OnCreate() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("registry", &DayRides::registry)
            .Field("days", &DayRides::days)
            .Field("objectiveBody", &DayRides::objectiveBody);
    }
};

}  // namespace game
