#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/Navigation.h"

namespace engine::test {

// A 30 x 30 m floor (several tiles) with its top at y = 0, and an 8 m wide wall across the middle:
// x -4..4, z -0.5..0.5, 2 m high.
inline NavGeometry FloorWithWall() {
    NavGeometry g;
    g.AppendBox({0, -0.5f, 0}, {15, 0.5f, 15}, true);
    g.AppendBox({0, 1, 0}, {4, 1, 0.5f}, false);
    return g;
}

inline bool InsideWall(const glm::vec3& p) {
    return std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f;
}

/// A world with navigation installed and the frame stepped at a fixed rate.
class NavWorld : public ::testing::Test {
protected:
    NavWorld() {
        InstallNav(world);
        nav = world.Get<Navigation>();
        Log::Clear();
    }

    NavAgent& SpawnAgent(const glm::vec3& at, const char* name = "Walker") {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }

    /// Steps frames until `done` or the time runs out; false on time-out.
    template <class F>
    bool RunUntil(F&& done, float seconds = 20.0f) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    static constexpr float kFrame = 1.0f / 30.0f;
    World world;
    Navigation* nav = nullptr;
};

}  // namespace engine::test
