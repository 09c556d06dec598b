#pragma once

#include <cstddef>

namespace engine::physics_detail {

/// Where Bullet takes its memory: blocks it gives back are kept by size and handed out again, so the
/// simulation's own bookkeeping (a new pair of shapes, a grown contact list) stops reaching the heap
/// once the game has warmed up. Blocks come from operator new and stay with the pool. Installed
/// before main in every program that links the physics world.
struct BulletMemory {
    /// Blocks of each size the pool holds, in use or free (for tests).
    static size_t BlocksHeld();
    /// True once the pool is Bullet's allocator; referencing it also links it in.
    static bool Installed();
};

}  // namespace engine::physics_detail
