#pragma once

#include <optional>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

/// The kinds of vehicle whose bodies carry a tag ("PRO", "MSK", "RCC"), each with its own controller.
enum class VehicleKind { Bicycle, Motorbike, Car };

/// The kind a body's tag names; none for any other tag (the walking player, the cart, a pedestrian).
std::optional<VehicleKind> VehicleKindOfTag(std::string_view tag);

/// The current speed reported by the vehicle's controller of this kind; none when it carries none.
std::optional<float> ControllerSpeed(const engine::SceneObject& vehicle, VehicleKind kind);

/// At rest in a destination: bicycles and cars when the speed rounds (an exact half to the even
/// neighbour) to 0, so from -0.5 to 0.5; motorbikes when its whole part is 0, so strictly within +-1.
bool AtRest(VehicleKind kind, float speed);

}  // namespace game
