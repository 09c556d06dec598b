#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using SequenceId = uint64_t;

/// The clock a sequence's waits read: scaled game time and the frame number of its world.
struct SequenceClock {
    double time = 0.0;
    uint64_t frame = 0;
};

/// A deferred sequence of steps: a C++20 coroutine that `co_await`s Wait(seconds) or NextFrame().
/// Hosted by a component (Component::StartSequence), which owns it and ends it with its object.
class Sequence {
public:
    enum class WaitKind : uint8_t { None, Seconds, Frame };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;     // scaled game time at which a Seconds wait ends
        uint64_t waitFrame = 0;  // frame in which the wait began; never resumes in that frame
        std::exception_ptr error;
        const SequenceClock* clock = nullptr;  // set by the runner before the first resume

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from a free list of this thread's, kept by size: a sequence started again and
        // again (a pedestrian's cycle) takes nothing from the heap once its first frame was made.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    /// Hands the coroutine to its runner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Waits `seconds` of scaled game time; resumes in the first frame at or past that point, never in the
/// frame it began. At time scale 0 it does not advance.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Sequence::WaitKind::Seconds;
        p.wakeAt = p.clock->time + static_cast<double>(seconds);
        p.waitFrame = p.clock->frame;
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Sequence::WaitKind::Frame;
        p.waitFrame = p.clock->frame;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
