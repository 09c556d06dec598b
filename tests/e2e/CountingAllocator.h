#pragma once

#include <cstdint>
#include <string>

/// Counts the heap allocations of the whole program: every operator new (the engine's pool for Bullet
/// takes its blocks that way), and what Recast and Detour take through their own allocator hooks. Linked into
/// a test program of its own, since it replaces the global operator new.
namespace counting_allocator {

/// Allocations since the program started, on every thread.
uint64_t Count();

/// Tells the call sites of the allocations from now on apart, for Where() (the first dozen sites).
void StartTracing();
void StopTracing();
/// Each traced call site with its count and the functions that called it (the program is linked with
/// its symbols exported, so they have names).
std::string Where();

}  // namespace counting_allocator
