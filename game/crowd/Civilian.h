#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"

namespace game {

/// A pedestrian who walks between fixed points: every `time` seconds of game time the next one is drawn
/// at random among the first four. The scene gives each at least four points; one with fewer logs one
/// configuration fault when it starts and stands where it is. It has no frame hook: a cycle of its own
/// sends the agent on and waits, and switched off it stops choosing until switched on again.
class Civilian : public engine::Component {
    EC_COMPONENT(Civilian)
public:
    /// Points drawn from; only the first kPoints are ever chosen.
    static constexpr int kPoints = 4;
    /// The walk plays at this share of its pace.
    static constexpr float kAnimationSpeed = 0.5f;

    engine::SceneArray<engine::ObjectRef> postions;
    engine::Ref<engine::NavAgent> navMeshAgent;
    /// Where the pedestrian walks now; the scene's value is the first destination.
    glm::vec3 currentPostion{0.0f};
    float time = 5.0f;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("postions", &Civilian::postions)
            .Field("navMeshAgent", &Civilian::navMeshAgent)
            .Field("currentPostion", &Civilian::currentPostion)
            .Field("time", &Civilian::time);
    }

private:
    /// Sends the agent to the current point, waits, draws the next point; over and over.
    engine::Sequence Cycle();

    bool ready_ = false;  // started without a fault
    engine::SequenceId cycle_ = 0;
};

}  // namespace game
