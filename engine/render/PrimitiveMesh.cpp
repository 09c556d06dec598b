/*
 * Builds the triangle meshes of the built-in shapes from arithmetic alone. BuildPrimitive picks a
 * segment count and a shape function; box and plane are laid out as quads, while sphere, cylinder
 * and capsule sweep a profile round the y axis, the cylinder adding flat caps. Vertices go into
 * the MeshData before the triangles that index them, because AddTriangle reads their positions to
 * settle the winding. No state outlives a call.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Both counts are multiples of four, so that a quarter of them gives whole rings from equator to
// pole: 6 for 24, 3 for 12.
constexpr int kSegments = 24;        // around the y axis; a sphere has half as many rings pole to pole
constexpr int kCoarseSegments = 12;  // the same shapes seen from afar

// Adds the triangle so that it faces along `outward`, whatever order the corners came in.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
    const glm::vec3 pa = m.vertices[a].position;
    const glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    // Only the sign of the dot product counts, so `outward` needs no unit length. The plane's
    // first triangle, (-5,0,-5), (-4,0,-5), (-4,0,-4), has cross product (0,-1,0) against up
    // (0,1,0), so b and c change places.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must go round the edge in order, either way, since the quad is split along the
// diagonal from a to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward) {
    AddTriangle(m, a, b, c, outward);
    AddTriangle(m, a, c, d, outward);
}

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces needs
// three different normals.
MeshData Box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            const uint32_t i0 = AddVertex(m, c - u - v, n, {0, 0});
            const uint32_t i1 = AddVertex(m, c + u - v, n, {1, 0});
            const uint32_t i2 = AddVertex(m, c + u + v, n, {1, 1});
            const uint32_t i3 = AddVertex(m, c - u + v, n, {0, 1});
            AddQuad(m, i0, i1, i2, i3, n);
        }
    }
    return m;
}

// A lathe around y: each profile point (radius, height, normal in the r-y plane) becomes a ring.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
    float v;
};

void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The last column repeats the first one's positions with u = 1, so the texture does not
        // run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 n = glm::normalize(radial * p.normal.x + glm::vec3(0, p.normal.y, 0));
            AddVertex(m, radial * p.radius + glm::vec3(0, p.y, 0), n,
                      {static_cast<float>(s) / segments, p.v});
        }
    }
    const auto row = static_cast<uint32_t>(segments) + 1;
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * row + s;
            const uint32_t b = a + 1, c = a + row + 1, d = a + row;
            const glm::vec3 mid = (m.vertices[a].normal + m.vertices[c].normal);
            // Degenerate corners at the poles: keep only the triangle with area.
            const bool topPole = profile[r + 1].radius == 0.0f;
            const bool bottomPole = profile[r].radius == 0.0f;
            // At a pole all of a ring's vertices lie in one point: at the bottom a and b coincide,
            // at the top c and d.
            if (!bottomPole) AddTriangle(m, a, b, c, mid);
            if (!topPole) AddTriangle(m, a, c, d, mid);
        }
    }
}

// The rim has its own vertices with flat normals, so the lighting breaks sharply at the edge; the
// angles are those of AddLathe, so the two rims meet.
void AddCap(MeshData& m, float y, float radius, float sign, int segments) {
    const glm::vec3 n(0, sign, 0);
    const uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) AddTriangle(m, centre, first + s, first + s + 1, n);
}

// Half a sphere of `radius` centred at `centreY`, from the equator to the pole in direction `sign`.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centreY, float sign,
                          float vFrom, float vTo, int segments) {
    const int rings = segments / 4;
    for (int i = 0; i <= rings; ++i) {
        // Counts down for the lower half, from pole to equator, so that the points run upward in y
        // for either sign.
        const int k = sign > 0 ? i : rings - i;
        const float phi = 0.5f * std::numbers::pi_v<float> * static_cast<float>(k) / rings;  // 0 equator
        const float r = std::cos(phi), y = std::sin(phi) * sign;
        const float t = static_cast<float>(i) / rings;
        // The pole's radius is set to exactly zero, as the rounded cosine of a quarter turn need
        // not be, and AddLathe compares with zero.
        out.push_back(
            {k == rings ? 0.0f : r * radius, centreY + y * radius, {r, y}, vFrom + (vTo - vFrom) * t});
    }
}

MeshData Sphere(int segments) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, 0.5f, 0.0f, -1.0f, 0.0f, 0.5f, segments);
    profile.pop_back();  // the equator is shared with the upper half
    AddHemisphereProfile(profile, 0.5f, 0.0f, 1.0f, 0.5f, 1.0f, segments);
    AddLathe(m, profile, segments);
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    AddLathe(m, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    AddCap(m, 1.0f, 0.5f, 1.0f, segments);
    AddCap(m, -1.0f, 0.5f, -1.0f, segments);
    return m;
}

MeshData Capsule(int segments) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // Both equators stay in the profile: the band between them, from y = -0.5 to 0.5 and v = 0.25
    // to 0.75, is the straight side.
    AddHemisphereProfile(profile, 0.5f, -0.5f, -1.0f, 0.0f, 0.25f, segments);
    AddHemisphereProfile(profile, 0.5f, 0.5f, 1.0f, 0.75f, 1.0f, segments);
    AddLathe(m, profile, segments);
    return m;
}

MeshData Plane() {
    MeshData m;
    constexpr int kCells = 10;
    const glm::vec3 up(0, 1, 0);
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float fx = static_cast<float>(x) / kCells, fz = static_cast<float>(z) / kCells;
            AddVertex(m, {fx * 10.0f - 5.0f, 0.0f, fz * 10.0f - 5.0f}, up, {fx, fz});
        }
    }
    for (uint32_t z = 0; z < kCells; ++z) {
        for (uint32_t x = 0; x < kCells; ++x) {
            // Rows hold 11 vertices, so the cell at x = 2, z = 1 has a = 13 and the corners 13,
            // 14, 25, 24.
            const uint32_t a = z * (kCells + 1) + x;
            AddQuad(m, a, a + 1, a + kCells + 2, a + kCells + 1, up);
        }
    }
    return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape, bool coarse) {
    const int segments = coarse ? kCoarseSegments : kSegments;
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return Sphere(segments);
        case PrimitiveShape::Cylinder:
            return Cylinder(segments);
        case PrimitiveShape::Capsule:
            return Capsule(segments);
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::Count:
            break;
    }
    assert(false && "BuildPrimitive: Count is not a shape");
    return {};
}

}  // namespace engine
