#pragma once

#include <array>
#include <string_view>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavAgent.h"

namespace game {

/// A pedestrian who wanders: every `time` seconds of game time it walks to a random point of the
/// 40 by 40 grid around the world's origin (whole x and z from -20 to 19, y 0).
class WanderingAI : public engine::Component {
    EC_COMPONENT(WanderingAI)
public:
    static constexpr int kLow = -20;
    static constexpr int kHigh = 20;  ///< excluded

    /// Taken from the pedestrian's own object when the component starts.
    engine::Ref<engine::NavAgent> navMeshAgent;
    float time = 5.0f;
    /// The last destination chosen.
    glm::vec3 traget{0.0f};

    void OnStart() override;
    void OnFrame() override;

    /// Room for the longest point text, with its end.
    using PointBuffer = std::array<char, 64>;
    /// "(x, y, z)" with one decimal each, written into `buffer`, which the text lives in: a new
    /// destination is logged without the heap.
    static std::string_view PointText(const glm::vec3& p, PointBuffer& buffer);

    template <class B>
    static void Describe(B& b) {
        b.Field("navMeshAgent", &WanderingAI::navMeshAgent).Field("time", &WanderingAI::time);
    }

private:
    engine::Sequence DoSomething();

    bool newPathCheck = false;
};

}  // namespace game
