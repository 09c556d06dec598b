/*
 * Checks the triangles that colliders hand out in world space, as used for building geometry from
 * a scene. Box, sphere and capsule are placed off-centre on a moved and turned object; their
 * triangles must face outwards and, taken back into the object's space, have the size set on the
 * component. A mesh collider is filled from code, refuses bad lists, and must agree with a raycast
 * about where its surface lies. Tris holds the output and works out normals and centroids.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {
namespace {

struct Tris {
    std::vector<glm::vec3> verts;
    std::vector<int> indices;
    // Not normalised: its length is twice the triangle's area, and the callers use only its sign.
    // It points to the side from which the corners run counter-clockwise.
    glm::vec3 Normal(size_t t) const {
        const glm::vec3 a = verts[static_cast<size_t>(indices[3 * t])],
                        b = verts[static_cast<size_t>(indices[3 * t + 1])],
                        c = verts[static_cast<size_t>(indices[3 * t + 2])];
        return glm::cross(b - a, c - a);
    }
    glm::vec3 Centroid(size_t t) const {
        return (verts[static_cast<size_t>(indices[3 * t])] + verts[static_cast<size_t>(indices[3 * t + 1])] +
                verts[static_cast<size_t>(indices[3 * t + 2])]) /
               3.0f;
    }
    size_t count() const { return indices.size() / 3; }
};

TEST_F(PhysicsTest, WorldTrianglesOfEachShapeFaceOutwardsWherePlaced) {
    SceneObject& o = world.CreateObject("Shapes");
    o.transform().SetPosition({10, 2, -3});
    o.transform().SetEulerAngles({0, 30, 0});
    // Off the object's origin, so a shape that ignores its centre, or adds it without the object's
    // rotation, ends up in the wrong place.
    const glm::vec3 center{0.5f, 0, 0};
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {2, 1, 4};
    box.center = center;
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.center = center;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.center = center;
    capsule.direction = CapsuleCollider::Axis::Z;
    const glm::vec3 worldCenter = o.transform().TransformPoint(center);

    for (Collider* c : std::vector<Collider*>{&box, &sphere, &capsule}) {
        SCOPED_TRACE(std::string(c->typeName()));
        Tris t;
        t.verts.push_back({99, 99, 99});  // indices must follow what the caller already had
        t.indices.push_back(0);
        t.indices.push_back(0);
        t.indices.push_back(0);
        c->AppendWorldTriangles(t.verts, t.indices);
        ASSERT_GT(t.count(), 1u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 1; i < t.count(); ++i) {
            // Valid because these shapes are convex and worldCenter lies inside them: an outward
            // normal then always makes an acute angle with the line from the centre to the
            // triangle.
            EXPECT_GT(glm::dot(t.Normal(i), t.Centroid(i) - worldCenter), 0.0f) << "triangle " << i;
            for (int k = 0; k < 3; ++k) {
                ASSERT_GE(t.indices[3 * i + static_cast<size_t>(k)], 1);
                const glm::vec3 v = t.verts[static_cast<size_t>(t.indices[3 * i + static_cast<size_t>(k)])];
                // Taken back into the object's space to undo the 30 degree turn; world-space
                // bounds of a turned box would be larger than its size.
                lo = glm::min(lo, o.transform().InverseTransformPoint(v));
                hi = glm::max(hi, o.transform().InverseTransformPoint(v));
            }
        }
        const glm::vec3 extent = hi - lo;
        if (c == &box) {
            EXPECT_NEAR(glm::length(extent - glm::vec3(2, 1, 4)), 0.0f, 1e-4f);
        } else if (c == &sphere) {
            EXPECT_NEAR(extent.y, 1.0f, 1e-4f);
        } else {
            EXPECT_NEAR(extent.z, 2.0f, 1e-4f) << "height along the capsule's own axis";
        }
        EXPECT_NEAR(glm::length((lo + hi) * 0.5f - center), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, MeshColliderTakesTrianglesFromCodeAndRejectsBadLists) {
    SceneObject& o = world.CreateObject("Ramp");
    auto& mesh = o.AddComponent<MeshCollider>();
    {
        QuietLog quiet;
        // Index 2 points past the two vertices given. The list after it has valid indices but only
        // two of them, which does not make a whole triangle.
        EXPECT_FALSE(mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
        EXPECT_FALSE(mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    }
    // A 10 x 10 floor at y = 1, wound to face up.
    ASSERT_TRUE(mesh.SetTriangles({{-5, 1, -5}, {-5, 1, 5}, {5, 1, 5}, {5, 1, -5}}, {0, 1, 2, 0, 2, 3}));
    mesh.Refresh();
    // Moved after the triangles were set, so the floor at local y = 1 has to appear at 1 + 1 = 2.
    // No Step comes between the move and the raycast, so the query must already see the new place.
    o.transform().SetPosition({0, 1, 0});
    auto hit = physics->Raycast({2, 10, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f);
    Tris t;
    mesh.AppendWorldTriangles(t.verts, t.indices);
    ASSERT_EQ(t.count(), 2u);
    EXPECT_GT(t.Normal(0).y, 0.0f);
    EXPECT_FLOAT_EQ(t.verts[0].y, 2.0f);
}

}  // namespace
}  // namespace engine::test
