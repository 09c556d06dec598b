#include "engine/nav/CrowdWorker.h"

#include <chrono>

#include <DetourCrowd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until `value` is no longer `old`: spinning for up to `spin`, then asleep.
uint32_t AwaitChange(const std::atomic<uint32_t>& value, uint32_t old, std::chrono::microseconds spin) {
    const auto until = std::chrono::steady_clock::now() + spin;
    for (int i = 1;; ++i) {
        const uint32_t now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        if (i % 64 == 0) {
            if (std::chrono::steady_clock::now() >= until) break;
            // On a machine with more threads than cores, the one being waited for may need this core.
            std::this_thread::yield();
        }
        Relax();
    }
    for (;;) {
        value.wait(old, std::memory_order_acquire);
        const uint32_t now = value.load(std::memory_order_acquire);
        if (now != old) return now;
    }
}

// Headless, the next update comes within a few frames; in a window, a crowd step of frames later, and
// the worker is asleep by then.
constexpr std::chrono::microseconds kWorkerSpin{300};
// The caller needs the result before it can go on.
constexpr std::chrono::microseconds kCallerSpin{2000};

}  // namespace

CrowdWorker::~CrowdWorker() {
    Wait();
    if (!thread_.joinable()) return;
    stop_ = true;
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
    thread_.join();
}

void CrowdWorker::Start(dtCrowd& crowd, float dt, Job job, void* context) {
    Wait();
    crowd_ = &crowd;
    dt_ = dt;
    job_ = job;
    context_ = context;
    busy_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
}

void CrowdWorker::Finish() {
    const uint32_t wanted = started_.load(std::memory_order_relaxed);
    for (uint32_t done = finished_.load(std::memory_order_acquire); done != wanted;)
        done = AwaitChange(finished_, done, kCallerSpin);
    busy_ = false;
}

void CrowdWorker::Loop() {
    for (uint32_t seen = 0;;) {
        seen = AwaitChange(started_, seen, kWorkerSpin);
        if (stop_) return;
        if (job_) {
            job_(context_, *crowd_, dt_);
        } else {
            crowd_->update(dt_, nullptr);
        }
        finished_.store(seen, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace engine
