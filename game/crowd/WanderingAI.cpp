#include "game/crowd/WanderingAI.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

std::string WanderingAI::PointText(const glm::vec3& p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buffer;
}

void WanderingAI::OnStart() {
    navMeshAgent = object().GetComponent<engine::NavAgent>();
}

void WanderingAI::OnFrame() {
    if (!newPathCheck) {
        StartSequence(DoSomething());
        engine::Log::Info("dosome");
    }
}

engine::Sequence WanderingAI::DoSomething() {
    newPathCheck = true;
    co_await engine::Wait{time};
    const int x = engine::Random::Range(kLow, kHigh);
    const int z = engine::Random::Range(kLow, kHigh);
    traget = glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    engine::Log::Info(PointText(traget));
    navMeshAgent->SetDestination(traget);
    newPathCheck = false;
}

}  // namespace game
