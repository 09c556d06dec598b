#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/nav/NavAgent.h"

namespace game {

/// Plays a pedestrian's figure as its navigation agent walks it: the walk state while it moves, the
/// idle state while it stands. It leaves the controller's playback speed to the pedestrian's behaviour.
/// The agent tells it when the walk starts or stops (NavAgent::WatchMoving); it has no frame hook.
class PedestrianGait : public engine::Component {
    EC_COMPONENT(PedestrianGait)
public:
    /// Slower than this (metres per second) counts as standing.
    static constexpr float kStandingSpeed = 0.15f;

    std::string walkState = "walk";
    std::string idleState = "idle";

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("walkState", &PedestrianGait::walkState).Field("idleState", &PedestrianGait::idleState);
    }

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::NavAgent> agent_;
    void Watch();
    void Walking(bool walking);

    bool walking_ = false;
};

}  // namespace game
