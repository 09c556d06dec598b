#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class dtCrowd;

namespace engine {

/// Steps a DetourCrowd on a thread of its own, beside the frames: Start hands one update over, Wait takes
/// it back. Between the two nothing else may touch the crowd. The thread is made at the first Start.
///
/// An update takes about as long as a few headless frames, so each side spins a little before it
/// sleeps: waking a sleeping thread costs tens of microseconds, more than the overlap wins on a busy
/// machine.
class CrowdWorker {
public:
    CrowdWorker() = default;
    ~CrowdWorker();
    CrowdWorker(const CrowdWorker&) = delete;
    CrowdWorker& operator=(const CrowdWorker&) = delete;

    /// Run on the crowd's thread in place of the bare update, for work that goes with it.
    using Job = void (*)(void* context, dtCrowd& crowd, float dt);

    void Start(dtCrowd& crowd, float dt, Job job = nullptr, void* context = nullptr);
    /// Until the update started last has finished; at once when none runs.
    void Wait() {
        if (busy_) Finish();
    }
    bool busy() const { return busy_; }

private:
    void Finish();
    void Loop();

    // Numbered hand-overs: `started_` is the update handed over last, `finished_` the one done last.
    std::atomic<uint32_t> started_{0};
    std::atomic<uint32_t> finished_{0};
    dtCrowd* crowd_ = nullptr;
    float dt_ = 0.0f;
    Job job_ = nullptr;
    void* context_ = nullptr;
    bool stop_ = false;
    bool busy_ = false;
    std::thread thread_;
};

}  // namespace engine
