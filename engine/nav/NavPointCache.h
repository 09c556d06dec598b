#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"

namespace engine {

/// The mesh points lately found nearest to asked points, so that walkers sent to and fro among the same
/// few places do not search the mesh each time. Keyed by the exact point and search extents; a new
/// point takes the place of the one whose slot it hashes to. Holds only for one mesh: cleared with it.
class NavPointCache {
public:
    std::optional<NavPoint> Find(const glm::vec3& point, const glm::vec3& extents) const {
        const Entry& e = entries_[Slot(point)];
        if (!e.used || e.point != point || e.extents != extents) return std::nullopt;
        return e.found;
    }
    void Put(const glm::vec3& point, const glm::vec3& extents, const NavPoint& found) {
        entries_[Slot(point)] = {point, extents, found, true};
    }
    void Clear() { entries_ = {}; }

private:
    static constexpr size_t kSlots = 64;
    static size_t Slot(const glm::vec3& p) {
        uint32_t h = std::bit_cast<uint32_t>(p.x) * 0x9E3779B1u;
        h ^= std::bit_cast<uint32_t>(p.y) * 0x85EBCA77u;
        h ^= std::bit_cast<uint32_t>(p.z) * 0xC2B2AE3Du;
        return (h ^ (h >> 15)) % kSlots;
    }
    struct Entry {
        glm::vec3 point{0.0f};
        glm::vec3 extents{0.0f};
        NavPoint found;
        bool used = false;
    };
    std::array<Entry, kSlots> entries_{};
};

}  // namespace engine
