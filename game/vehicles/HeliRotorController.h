#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace game {

/// The local axis a rotor spins about.
enum class Axis { X = 0, Y = 1, Z = 2 };
EC_ENUM_NAMES(Axis, {"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z})

/// On a volocopter's rotor: spins it about one local axis at the speed its controller sets.
class HeliRotorController : public engine::Component {
    EC_COMPONENT(HeliRotorController)
public:
    static constexpr float kMaxSpeed = 3000.0f;  ///< degrees per second

    Axis RotateAxis = Axis::Y;

    float RotarSpeed() const { return _rotarSpeed; }
    /// Stored clamped to 0..3000 degrees per second.
    void SetRotarSpeed(float value);
    float spinAngle() const { return rotateDegree; }

    void OnStart() override;
    void OnFrame() override;

    template <class B>
    static void Describe(B& b) {
        b.Field("RotateAxis", &HeliRotorController::RotateAxis);
    }

private:
    float _rotarSpeed = 0.0f;
    float rotateDegree = 0.0f;  ///< 0..360
    glm::vec3 OriginalRotate{0.0f};
};

}  // namespace game
