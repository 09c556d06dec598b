#pragma once

namespace engine {

class World;
struct NavGeometry;

/// The navigation geometry of the world's colliders: walkable ones are floor, other solid static ones
/// block. Triggers and colliders that move with a rigid body (vehicles, walkers, props) are left out.
void GatherColliderGeometry(World& world, NavGeometry& out);

}  // namespace engine
