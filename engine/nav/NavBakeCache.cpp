/*
 * Keeps baked meshes in order of last use: Find and Put both bring their entry to the front, so
 * eviction takes from the back.
 */
#include "engine/nav/NavBakeCache.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const NavMeshData> NavBakeCache::Find(uint64_t key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e->key == key; });
    if (it == entries_.end()) return nullptr;
    // Copied before the erase, which invalidates the iterator.
    auto hit = *it;
    entries_.erase(it);
    entries_.push_front(hit);
    return hit;
}

void NavBakeCache::Put(std::shared_ptr<const NavMeshData> mesh) {
    if (!mesh || capacity_ == 0) return;
    const uint64_t key = mesh->key;
    // Dropping the old entry keeps each key unique, so Find can stop at its first match.
    std::erase_if(entries_, [key](const auto& e) { return e->key == key; });
    entries_.push_front(std::move(mesh));
    while (entries_.size() > capacity_) entries_.pop_back();
}

}  // namespace engine
