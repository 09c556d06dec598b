#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Triangle lists of the simple shapes, wound so that cross(b - a, c - a) points out of the shape.
// Indices point into `verts` as it grows (they already count the vertices it held before).

void AppendBoxTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& center,
                        const glm::vec3& halfExtents, const glm::quat& rotation = {1.0f, 0.0f, 0.0f, 0.0f});
/// A capsule along axis 0 (x), 1 (y) or 2 (z); a sphere when halfCylinder is 0.
void AppendCapsuleTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& center,
                            float radius, float halfCylinder, int axis = 1);

}  // namespace engine
