#include "engine/physics/BulletMemory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define EC_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define EC_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define EC_POISON(p, n) ((void)(p), (void)(n))
#define EC_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::physics_detail {
namespace {

// Each block starts with a header naming its size class; the caller's part follows, 16-byte aligned
// as malloc's (Bullet aligns further itself).
constexpr size_t kHeader = 16;
constexpr size_t kSmallest = 32;  // header included
constexpr int kClasses = 12;      // 32 bytes .. 64 KB; larger blocks go straight to the heap
constexpr uint32_t kLarge = 0xFFFF;

struct Free {
    Free* next;
};

struct Pool {
    std::mutex lock;
    std::array<Free*, kClasses> free{};
    size_t held = 0;
};

Pool& ThePool() {
    // Never destroyed: Bullet objects of static storage may give their blocks back after main.
    static Pool* pool = new Pool();
    return *pool;
}

int ClassOf(size_t total) {
    const size_t rounded = std::bit_ceil(std::max(total, kSmallest));
    return std::countr_zero(rounded) - std::countr_zero(kSmallest);
}

size_t SizeOfClass(int c) {
    return kSmallest << c;
}

void* Take(size_t size) {
    const size_t total = size + kHeader;
    const int c = ClassOf(total);
    char* block = nullptr;
    if (c >= kClasses) {
        block = static_cast<char*>(::operator new(total));
        *reinterpret_cast<uint32_t*>(block) = kLarge;
        return block + kHeader;
    }
    Pool& pool = ThePool();
    {
        std::lock_guard guard(pool.lock);
        if (Free* f = pool.free[static_cast<size_t>(c)]) {
            EC_UNPOISON(f, SizeOfClass(c));
            pool.free[static_cast<size_t>(c)] = f->next;
            block = reinterpret_cast<char*>(f);
        } else {
            ++pool.held;
        }
    }
    if (!block) block = static_cast<char*>(::operator new(SizeOfClass(c)));
    *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(c);
    return block + kHeader;
}

void Give(void* memory) {
    if (!memory) return;
    char* block = static_cast<char*>(memory) - kHeader;
    const uint32_t c = *reinterpret_cast<uint32_t*>(block);
    if (c == kLarge) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    auto* f = reinterpret_cast<Free*>(block);
    f->next = pool.free[c];
    pool.free[c] = f;
    // A use after Bullet gave it back is still caught under the address sanitizer.
    EC_POISON(block + sizeof(Free), SizeOfClass(static_cast<int>(c)) - sizeof(Free));
}

// Before main and so before any Bullet object: every block Bullet frees came from here.
const bool installed = [] {
    btAlignedAllocSetCustom(&Take, &Give);
    return true;
}();

}  // namespace

size_t BulletMemory::BlocksHeld() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.held;
}

bool BulletMemory::Installed() {
    return installed;
}

}  // namespace engine::physics_detail
