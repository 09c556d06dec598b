/*
 * Replaces the global operator new and delete so that heap allocations pass one atomic counter,
 * and points the hooks of Recast and Detour at the same functions. Take and TakeAligned call Note,
 * which adds one and, while tracing is on, files the current stack in a small fixed table of call
 * sites. A measurement calls StartTracing, runs the code, calls StopTracing and then reads Where,
 * which allocates itself and would otherwise add its own stacks.
 */
#include "tests/e2e/CountingAllocator.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <DetourAlloc.h>
#include <RecastAlloc.h>

namespace counting_allocator {
namespace {

// Initialised at compile time, so allocations made by the static constructors of other files are
// counted too.
std::atomic<uint64_t> count{0};

// Call sites told apart by their innermost frames; the stacks are kept in place, without the heap.
constexpr int kSites = 12, kDepth = 28, kSameFrames = 10;
// Fixed arrays, because an allocation made while a site is being filed would enter Trace again and
// wait for ever on the lock it already holds.
struct Site {
    void* frames[kDepth];
    int depth = 0;
    uint64_t count = 0;
};
Site sites[kSites];
int siteCount = 0;
std::atomic<bool> tracing{false};
std::atomic_flag tracingLock = ATOMIC_FLAG_INIT;

void Trace() {
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    // Spins until the flag is free. Acquire here and release at the end let each thread see the
    // table as the last one left it.
    while (tracingLock.test_and_set(std::memory_order_acquire)) {
    }
    int i = 0;
    for (; i < siteCount; ++i) {
        // Only the innermost ten frames are compared, or fewer for a shallower stack. Two paths
        // that differ further out therefore share one site, which keeps the stack of whichever
        // came first.
        if (std::equal(frames, frames + std::min(depth, kSameFrames), sites[i].frames)) break;
    }
    if (i == siteCount && siteCount < kSites) {
        std::copy(frames, frames + depth, sites[i].frames);
        sites[i].depth = depth;
        ++siteCount;
    }
    // i is valid for a site just found and for one just added. With the table full and no match it
    // equals siteCount, and the allocation appears in Count() but under no site.
    if (i < siteCount) ++sites[i].count;
    tracingLock.clear(std::memory_order_release);
}

void Note() {
    count.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace();
}

// "binary(_ZN6engine5World5FrameEf+0x1f) [0x...]" -> "engine::World::Frame(float)"; empty when unnamed.
std::string FunctionOf(const char* line) {
    const char* open = std::strchr(line, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    // "binary(+0x1f)" has its plus sign right behind the bracket, which means there is no name to
    // give.
    if (!open || !plus || plus == open + 1) return {};
    const std::string mangled(open + 1, plus);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // A name that does not demangle, such as main, is given back as it stands. The demangled text
    // comes from malloc, hence free as the deleter.
    return status == 0 && plain ? std::string(plain.get()) : mangled;
}

void* Take(size_t size) {
    Note();
    // malloc(0) may return null, which operator new would take for a lack of memory, so a request
    // for nothing gets one byte.
    return std::malloc(size ? size : 1);
}

void* TakeAligned(size_t size, size_t alignment) {
    Note();
    void* p = nullptr;
    // posix_memalign wants a multiple of the pointer size, so an alignment of 4 is raised to 8 on
    // a 64-bit system.
    if (posix_memalign(&p, std::max(alignment, sizeof(void*)), size ? size : 1) != 0) return nullptr;
    return p;
}

void* RecastTake(size_t size, rcAllocHint) {
    return Take(size);
}
void* DetourTake(size_t size, dtAllocHint) {
    return Take(size);
}
void Give(void* p) {
    std::free(p);
}

// Before main, so the libraries' allocations go through the hooks from the start. (Bullet's go through
// the engine's pool, which takes its blocks with operator new.) backtrace() loads
// its unwinder on first use, which allocates: that happens here, not inside a traced frame.
[[maybe_unused]] const bool installed = [] {
    rcAllocSetCustom(&RecastTake, &Give);
    dtAllocSetCustom(&DetourTake, &Give);
    void* warm[1];
    backtrace(warm, 1);
    return true;
}();

}  // namespace

uint64_t Count() {
    return count.load();
}

void StartTracing() {
    for (Site& site : sites) site.count = 0;
    siteCount = 0;
    // Switched on last, after the table has been emptied.
    tracing = true;
}

void StopTracing() {
    tracing = false;
}

std::string Where() {
    std::string out;
    for (int i = 0; i < siteCount; ++i) {
        const Site& site = sites[i];
        out += std::to_string(site.count) + " from:\n";
        // backtrace_symbols returns one malloc block holding both the pointers and the texts, so a
        // single free releases it. If it returns null, the site keeps its count line and lists no
        // functions.
        std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(site.frames, site.depth),
                                                           &std::free);
        int shown = 0;
        for (int f = 0; f < site.depth && lines && shown < 8; ++f) {
            const std::string function = FunctionOf(lines.get()[f]);
            // The allocator and the standard library's containers say little; the caller does.
            if (function.empty() || function.starts_with("std::") || function.starts_with("__gnu_cxx") ||
                function.starts_with("operator new") || function.starts_with("counting_allocator") ||
                function.starts_with("_Zn") || function.starts_with("void std::") ||
                function.find(" std::") == 0)
                continue;
            out += "    " + function + "\n";
            ++shown;
        }
    }
    return out;
}

}  // namespace counting_allocator

// The replaceable global allocation functions.
void* operator new(size_t size) {
    if (void* p = counting_allocator::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    // Goes through the single-object form, which does the counting, so an array is counted once.
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::Take(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::Take(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    if (void* p = counting_allocator::TakeAligned(size, static_cast<size_t>(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counting_allocator::TakeAligned(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counting_allocator::TakeAligned(size, static_cast<size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
// Blocks from posix_memalign are released with plain free, just like those from malloc, so neither
// alignment nor size matters here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
// Called by the language when a constructor throws after a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
