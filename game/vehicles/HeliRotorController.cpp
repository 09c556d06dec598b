#include "game/vehicles/HeliRotorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameTime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void HeliRotorController::SetRotarSpeed(float value) {
    _rotarSpeed = std::clamp(value, 0.0f, kMaxSpeed);
}

void HeliRotorController::OnStart() {
    OriginalRotate = transform().localEulerAngles();
    // The spin starts from the angle the rotor was placed at, so a rotor that never turns stays as placed.
    rotateDegree = OriginalRotate[static_cast<int>(RotateAxis)];
}

void HeliRotorController::OnFrame() {
    rotateDegree = std::fmod(rotateDegree + _rotarSpeed * world().time().deltaTime, 360.0f);
    glm::vec3 angles = OriginalRotate;
    angles[static_cast<int>(RotateAxis)] = rotateDegree;
    transform().SetLocalEulerAngles(angles);
}

}  // namespace game
