#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/nav/NavMeshData.h"

namespace engine {

/// The last few baked meshes by input key, so reloading a scene does not bake it again.
class NavBakeCache {
public:
    explicit NavBakeCache(size_t capacity = 4) : capacity_(capacity) {}

    std::shared_ptr<const NavMeshData> Find(uint64_t key);
    void Put(std::shared_ptr<const NavMeshData> mesh);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    size_t capacity_;
    std::deque<std::shared_ptr<const NavMeshData>> entries_;  // most recently used first
};

}  // namespace engine
