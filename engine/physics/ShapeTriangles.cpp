/*
 * Turns boxes and capsules into indexed triangles appended to the caller's arrays, so several
 * shapes can be gathered in one mesh. Each function notes the vertex count on entry and adds it to
 * its indices, leaving earlier contents valid. For positive sizes the triangles wind
 * counter-clockwise seen from outside.
 */
#include "engine/physics/ShapeTriangles.h"

#include <cmath>

namespace engine {

void AppendBoxTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& center,
                        const glm::vec3& h, const glm::quat& rotation) {
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs, which kFaces relies on: i = 5 (binary 101) is (+h.x, -h.y,
        // +h.z).
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        verts.push_back(center + rotation * corner);
    }
    // Two triangles per face, corners numbered by bits x=1, y=2, z=4.
    static constexpr int kFaces[12][3] = {
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
    };
    for (const auto& f : kFaces) {
        for (int k : f) indices.push_back(base + k);
    }
}

void AppendCapsuleTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& center,
                            float radius, float halfCylinder, int axis) {
    constexpr int kSlices = 12;
    constexpr int kRings = 8;  // per hemisphere, pole excluded
    // Built along y, then turned onto the asked axis.
    const float half = 0.70710678f;
    // Quaternions are given as w, x, y, z: a turn of -90 degrees about z takes +y to +x, and one
    // of +90 degrees about x takes +y to +z. Any other axis value leaves the capsule along y.
    const glm::quat toAxis = axis == 0   ? glm::quat(half, 0.0f, 0.0f, -half)
                             : axis == 2 ? glm::quat(half, half, 0.0f, 0.0f)
                                         : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const int base = static_cast<int>(verts.size());
    const float pi = 3.14159265358979f;
    // Rings from the top pole down; the upper hemisphere is lifted by halfCylinder, the lower one lowered.
    verts.push_back(center + toAxis * glm::vec3(0.0f, radius + halfCylinder, 0.0f));
    // Must match the rings added below, as the bottom pole's index depends on it: 15 for a sphere,
    // 16 with a cylinder.
    const int ringCount = 2 * kRings - 1 + (halfCylinder > 0.0f ? 1 : 0);
    for (int r = 1; r < 2 * kRings; ++r) {
        const float phi = pi * static_cast<float>(r) / static_cast<float>(2 * kRings);
        const float y = std::cos(phi) * radius, ringRadius = std::sin(phi) * radius;
        auto addRing = [&](float offset) {
            for (int s = 0; s < kSlices; ++s) {
                const float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(kSlices);
                const glm::vec3 p(ringRadius * std::sin(theta), y + offset, ringRadius * std::cos(theta));
                verts.push_back(center + toAxis * p);
            }
        };
        if (r < kRings) {
            addRing(halfCylinder);
        } else if (r == kRings) {
            addRing(halfCylinder);
            // The equator is doubled so that the strip between its two rings forms the cylinder
            // wall. A sphere keeps one ring, which avoids triangles without area.
            if (halfCylinder > 0.0f) addRing(-halfCylinder);
        } else {
            addRing(-halfCylinder);
        }
    }
    verts.push_back(center + toAxis * glm::vec3(0.0f, -radius - halfCylinder, 0.0f));
    // With 16 rings of 12 vertices the bottom pole is at base + 193.
    const int top = base, bottom = base + 1 + ringCount * kSlices;
    // The modulo closes the seam: slice 12 is slice 0 again.
    auto at = [&](int r, int s) { return base + 1 + r * kSlices + (s % kSlices); };
    for (int s = 0; s < kSlices; ++s) {
        indices.insert(indices.end(), {top, at(0, s), at(0, s + 1)});
        // The slice order is reversed against the top fan, so these triangles face outwards too.
        indices.insert(indices.end(), {bottom, at(ringCount - 1, s + 1), at(ringCount - 1, s)});
    }
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int s = 0; s < kSlices; ++s) {
            indices.insert(indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
            indices.insert(indices.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    }
}

}  // namespace engine
