#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Where a day's driving leads, on the day's level object. A delivery day names its destination: the
/// HUD points there once the player drives, and the mall's parking point closes, since the day is not
/// one for shopping. A guide arrow, when the day has one, rides above the day's vehicle and shows only
/// while the player drives it: on foot the way leads to the vehicle first, where the HUD points.
class DayRoute : public engine::Component {
    EC_COMPONENT(DayRoute)
public:
    /// The day's delivery destination; none on a shopping day (the mall's parking point is the goal).
    engine::ObjectRef destination;
    /// The checkpoint chain's arrow, put on the vehicle when the day starts; none without a chain.
    engine::ObjectRef guideArrow;
    /// How high over the vehicle's origin the arrow floats, in metres.
    float arrowHeight = 2.5f;
    /// How far ahead of the vehicle's origin it floats: ahead of a rider, so it is not in the way of the
    /// view.
    float arrowAhead = 0.0f;

    void OnCreate() override;
    /// Moves the arrow onto the vehicle once the day's objects have all started: moved while the day's
    /// object was being switched on, it would be left out of that and never turn.
    void OnStart() override;

    /// The target the HUD turns to once the player is in the vehicle.
    engine::SceneObject& DrivingGoal() const;
    /// Shows the guide arrow (when the day has one) while the player drives, hides it on foot. Only the
    /// arrow's pieces are switched: the arrow's own object stays the checkpoint chain's to switch off
    /// at the end of the route, so the arrow never comes back once the route is done.
    void ShowGuideArrow(bool driving);

    template <class B>
    static void Describe(B& b) {
        b.Field("destination", &DayRoute::destination)
            .Field("guideArrow", &DayRoute::guideArrow)
            .Field("arrowHeight", &DayRoute::arrowHeight)
            .Field("arrowAhead", &DayRoute::arrowAhead);
    }
};

}  // namespace game
