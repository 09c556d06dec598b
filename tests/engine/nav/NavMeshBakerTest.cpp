/*
 * Runs the baker on small hand-made geometry and checks the three outcomes it can have: a mesh,
 * success with a null mesh when there is nothing to walk on, and an error with a message. Because
 * of the middle outcome, the tests check the Result first and the pointer inside it second. Where
 * paths matter, Load turns the baked tiles into a NavMesh that can be queried. The last test holds
 * the baker to identical bytes for identical input, which the disk cache tests build on.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "NavFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"

namespace engine {
namespace {

using test::FloorWithWall;
using test::InsideWall;

using Baked = Result<std::shared_ptr<const NavMeshData>>;

// A failure here is recorded but does not stop the calling test, which gets null and has to assert
// on it before using the mesh. The error text is read only when the expectation fails.
std::unique_ptr<NavMesh> Load(const NavMeshData& data) {
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Create(data);
    EXPECT_TRUE(mesh) << mesh.error();
    return mesh ? std::move(mesh).value() : nullptr;
}

TEST(NavMeshBaker, FloorAroundAWallGivesAPathAroundIt) {
    const Baked baked = BakeNavMesh(FloorWithWall(), {});
    ASSERT_TRUE(baked) << baked.error();
    ASSERT_TRUE(*baked);
    EXPECT_GT((*baked)->tiles.size(), 1u);  // the floor spans several tiles
    auto mesh = Load(**baked);
    ASSERT_TRUE(mesh);

    const glm::vec3 ext(1, 2, 1);
    const auto from = mesh->FindNearest({0, 0, -6}, ext);
    const auto to = mesh->FindNearest({0, 0, 6}, ext);
    ASSERT_TRUE(from && to);
    EXPECT_NEAR(from->position.y, 0.0f, 0.25f);  // floor height, not the wall's top

    const std::vector<glm::vec3> path = mesh->FindPath(*from, *to);
    ASSERT_GE(path.size(), 3u);  // has to turn at the wall's end
    EXPECT_NEAR(glm::distance(path.back(), to->position), 0.0f, 0.01f);
    // The straight line from z = -6 to z = 6 is 12 m. Going round the wall's end at x = 4 takes
    // about 6.8 + 1 + 6.8 = 14.6 m, so a path longer than 13 m cannot have gone through the wall.
    EXPECT_GT(PathLength(path), 12.0f + 1.0f);
    for (const glm::vec3& corner : path) EXPECT_FALSE(InsideWall(corner)) << corner.x << ", " << corner.z;

    // The wall's footprint, its top and the rim kept for the agent's radius are not floor.
    EXPECT_FALSE(mesh->FindNearest({0, 0, 0}, {0.6f, 3, 0.4f}));
    // The search is centred on the wall's top at y = 2. Its extents of 3 and 0.4 stay within the
    // wall's 4 and 0.5, so floor beside the wall cannot answer for the top.
    EXPECT_FALSE(mesh->FindNearest({0, 2, 0}, {3, 0.5f, 0.4f}));
}

TEST(NavMeshBaker, NoWalkableFloorGivesNoMeshAndNoError) {
    NavGeometry onlyObstacles;
    onlyObstacles.AppendBox({0, 1, 0}, {2, 1, 2}, false);
    // Two ways to have no floor: no triangles at all, and triangles that are present but marked as
    // not walkable.
    for (const NavGeometry& g : {NavGeometry{}, onlyObstacles}) {
        const Baked baked = BakeNavMesh(g, {});
        ASSERT_TRUE(baked) << baked.error();
        EXPECT_FALSE(*baked);
    }
}

TEST(NavMeshBaker, FloorFacingEitherWayIsWalkableButSteepPlanesAreNot) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> quad;
        bool walkable;
    };
    // The index list is the same for each case, so the vertex order alone decides which way the
    // quad faces. The ramp rises 17.32 over a run of 10, and atan(1.732) is 60 degrees; it is
    // marked walkable, so only its slope can rule it out.
    const std::vector<Case> cases = {
        {"up", {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, true},
        {"upside down", {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, true},
        {"60 degree ramp", {{-5, -8.66f, -5}, {-5, 8.66f, 5}, {5, 8.66f, 5}, {5, -8.66f, -5}}, false},
    };
    for (const Case& c : cases) {
        NavGeometry g;
        g.Append(c.quad, {0, 1, 2, 0, 2, 3}, true);
        const Baked baked = BakeNavMesh(g, {});
        ASSERT_TRUE(baked) << c.what << ": " << baked.error();
        EXPECT_EQ(*baked != nullptr, c.walkable) << c.what;
    }
}

TEST(NavMeshBaker, BadInputFailsWithAMessage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* expected;
        NavGeometry geometry;
        NavBakeSettings settings;
    };
    // Each case starts from valid input and spoils one thing. The first field is a piece of the
    // message to expect, so a bake that fails for some other reason does not pass.
    std::vector<Case> cases;
    cases.push_back({"outside the", FloorWithWall(), {}});
    cases.back().geometry.indices[4] = 9999;
    cases.push_back({"-1", FloorWithWall(), {}});
    cases.back().geometry.indices[0] = -1;
    cases.push_back({"not finite", FloorWithWall(), {}});
    cases.back().geometry.vertices[3].y = nan;
    cases.push_back({"multiple of three", FloorWithWall(), {}});
    cases.back().geometry.indices.pop_back();
    cases.push_back({"walkable flags", FloorWithWall(), {}});
    cases.back().geometry.walkable.pop_back();
    cases.push_back({"cellSize", FloorWithWall(), {}});
    cases.back().settings.cellSize = 0.0f;
    cases.push_back({"agentHeight", FloorWithWall(), {}});
    cases.back().settings.agentHeight = nan;
    cases.push_back({"agentMaxSlope", FloorWithWall(), {}});
    cases.back().settings.agentMaxSlope = 90.0f;
    // A stray vertex kilometres away would need more tiles than a mesh can address.
    cases.push_back({"too many", FloorWithWall(), {}});
    // Near 1e6 a float still resolves steps of 0.0625, so the three corners stay distinct and the
    // triangle is a real one. What has to be refused is the stretch between it and the floor at
    // the origin.
    cases.back().geometry.Append({{1e6f, 0, 1e6f}, {1e6f + 1, 0, 1e6f}, {1e6f, 0, 1e6f + 1}}, {0, 2, 1},
                                 true);

    for (const Case& c : cases) {
        const Baked baked = BakeNavMesh(c.geometry, c.settings);
        ASSERT_FALSE(baked) << c.expected;
        EXPECT_NE(baked.error().find(c.expected), std::string::npos) << baked.error();
    }
}

TEST(NavMeshBaker, SameInputBakesTheSameBytesAndTheKeyFollowsTheInput) {
    const NavGeometry g = FloorWithWall();
    // The number of threads may change how the work is shared out, but neither the order of the
    // tiles nor their bytes.
    NavBakeSettings oneThread;
    oneThread.maxThreads = 1;
    const Baked bakedA = BakeNavMesh(g, {}), bakedB = BakeNavMesh(g, oneThread);
    ASSERT_TRUE(bakedA && bakedB && *bakedA && *bakedB);
    const NavMeshData &a = **bakedA, &b = **bakedB;
    ASSERT_EQ(a.tiles.size(), b.tiles.size());
    for (size_t i = 0; i < a.tiles.size(); ++i) EXPECT_EQ(a.tiles[i].data, b.tiles[i].data);
    // The key stored with the mesh must equal the one computed from the input alone, so that a
    // kept mesh can be looked up without baking first.
    EXPECT_EQ(a.key, NavBakeKey(g, {}));

    NavGeometry moved = g;
    // A shift of one centimetre in a single vertex is enough to need a new key; rounding the input
    // before hashing could lose it.
    moved.vertices[10].x += 0.01f;
    NavBakeSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavBakeKey(moved, {}), NavBakeKey(g, {}));
    EXPECT_NE(NavBakeKey(g, wider), NavBakeKey(g, {}));
}

}  // namespace
}  // namespace engine
