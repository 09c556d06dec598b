/*
 * Checks the meshes BuildPrimitive returns for five shapes by their geometry alone, without
 * drawing. A table holds the expected bounds of each shape, and Cases() pairs each entry with both
 * levels of detail for the tests that loop over it. Those tests look at bounds, normals and
 * indices, then at winding, then at gaps in closed surfaces. A failed ASSERT ends its whole test
 * at that shape, while a failed EXPECT lets the loop go on.
 */
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
    // Turns on the checks that need an inside: facing away from the origin and having no open
    // edges.
    bool closed;
};

const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveShape::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveShape::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
};

// Each shape as drawn near and, with fewer segments, far away.
std::vector<std::pair<ShapeCase, bool>> Cases() {
    std::vector<std::pair<ShapeCase, bool>> out;
    for (const ShapeCase& c : kShapes) {
        out.emplace_back(c, false);
        out.emplace_back(c, true);
    }
    return out;
}

// Index counts stand in for triangle counts: a full mesh of 300 indices allows the coarse one 150
// at most.
TEST(PrimitiveMesh, TheCoarseRoundShapesHaveFarFewerTriangles) {
    for (const PrimitiveShape shape :
         {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Capsule})
        EXPECT_LE(BuildPrimitive(shape, true).indices.size() * 2, BuildPrimitive(shape).indices.size());
}

TEST(PrimitiveMesh, EveryShapeHasItsDocumentedSizeAndValidIndices) {
    for (const auto& [c, coarse] : Cases()) {
        SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
        const MeshData m = BuildPrimitive(c.shape, coarse);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
        }
        // The mesh must reach its bounds, not just stay within them, so coarse rings need vertices
        // at the extremes. A ring of radius 0.5 with six segments starting on the x axis would
        // reach only 0.433 along z and fail.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lo[a], c.min[a], 1e-4f);
            EXPECT_NEAR(hi[a], c.max[a], 1e-4f);
        }
    }
}

// The renderer culls by winding: a triangle that faces inward would vanish or show the inside.
TEST(PrimitiveMesh, EveryTriangleWindsToFaceOutwardAndHasArea) {
    for (const auto& [c, coarse] : Cases()) {
        SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
        const MeshData m = BuildPrimitive(c.shape, coarse);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& d = m.vertices[m.indices[t + 2]];
            // The cross product is twice the triangle's area long and points to the side its
            // winding faces.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length2(n), 1e-10f) << "degenerate triangle " << t / 3;
            const glm::vec3 smooth = a.normal + b.normal + d.normal;
            ASSERT_GT(glm::dot(n, smooth), 0.0f) << "triangle " << t / 3 << " winds against its normals";
            if (c.closed) {
                // This works because the closed shapes are convex around the origin, so the way
                // from there to a triangle's centre leads outward.
                const glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
                ASSERT_GT(glm::dot(n, centre), 0.0f) << "triangle " << t / 3 << " faces the inside";
            }
        }
    }
}

TEST(PrimitiveMesh, ClosedShapesHaveNoOpenEdges) {
    for (const auto& [c, coarse] : Cases()) {
        if (!c.closed) continue;
        SCOPED_TRACE(std::string(c.name) + (coarse ? " (coarse)" : ""));
        const MeshData m = BuildPrimitive(c.shape, coarse);
        // Welded by position, every edge of a closed surface is used once in each direction.
        auto key = [&](uint32_t i) {
            // Rounding to 1/10000 of a unit merges vertices that share a place but differ in
            // normal or uv, which would otherwise look like open edges along seams.
            const glm::vec3 p = glm::round(m.vertices[i].position * 1e4f);
            return std::make_tuple(p.x, p.y, p.z);
        };
        std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                const auto from = key(m.indices[t + e]), to = key(m.indices[t + (e + 1) % 3]);
                // A neighbour running the same edge backwards cancels both entries. An edge with
                // one triangle leaves +1 and -1 behind.
                ++edges[{from, to}];
                --edges[{to, from}];
            }
        }
        for (const auto& [edge, balance] : edges) ASSERT_EQ(balance, 0);
    }
}

}  // namespace
}  // namespace engine
