/*
 * Keeps a pedestrian moving between random ground points. OnFrame starts a sequence whenever none
 * is pending; the sequence waits, picks and logs a point, hands it to the navigation agent and
 * clears the flag for the next round.
 */
#include "game/crowd/WanderingAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

std::string_view WanderingAI::PointText(const glm::vec3& p, PointBuffer& buffer) {
    const int n = std::snprintf(buffer.data(), buffer.size(), "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                                static_cast<double>(p.y), static_cast<double>(p.z));
    // snprintf returns the length it wanted to write, so it is capped at 63 for the 64-byte
    // buffer; a negative result gives an empty view.
    return {buffer.data(), n > 0 ? std::min(static_cast<size_t>(n), buffer.size() - 1) : 0};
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
    // Stays true across the wait, otherwise OnFrame would start another sequence every frame.
    newPathCheck = true;
    co_await engine::Wait{time};
    const int x = engine::Random::Range(kLow, kHigh);
    const int z = engine::Random::Range(kLow, kHigh);
    traget = glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    PointBuffer text;
    engine::Log::Info(PointText(traget, text));
    navMeshAgent->SetDestination(traget);
    newPathCheck = false;
}

}  // namespace game
