#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

// A camera at the origin looking along +z (our forward), 60 degrees high, 16:9, 0.3 to 100 m.
Frustum CameraFrustum() {
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    return Frustum(projection * view);
}

TEST(Frustum, DropsOnlySpheresWhollyOutsideTheView) {
    const Frustum f = CameraFrustum();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 10}, 1.0f, true},     // straight ahead
        {{0, 0, -10}, 1.0f, false},   // behind
        {{0, 0, -1}, 1.5f, true},     // behind, but reaching past the camera into the view
        {{40, 0, 10}, 1.0f, false},   // far off to the right
        {{40, 0, 10}, 35.0f, true},   // off to the right, but big enough to show at the edge
        {{0, 30, 10}, 1.0f, false},   // above
        {{0, 0, 150}, 10.0f, false},  // past the far plane
        {{0, 0, 95}, 10.0f, true},    // across the far plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.MaySee(c.centre, c.radius), c.seen)
            << "(" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ") r " << c.radius;
    }
}

TEST(Frustum, BoundsHoldTheMeshAndGrowWithItsScale) {
    const MeshData box = BuildPrimitive(PrimitiveShape::Box);
    const BoundingSphere s = BoundsOf(box);
    EXPECT_NEAR(s.radius, std::sqrt(0.75f), 1e-5f);  // a unit box's corners
    const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {1, 4, 1});
    const BoundingSphere moved = s.Transformed(placed);
    EXPECT_NEAR(moved.centre.x, 5.0f, 1e-5f);
    EXPECT_NEAR(moved.radius, 4.0f * s.radius, 1e-4f);  // the largest scale, so nothing sticks out
}

}  // namespace
}  // namespace engine
