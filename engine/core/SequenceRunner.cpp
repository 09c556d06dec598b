#include "engine/core/SequenceRunner.h"

#include <new>
#include <utility>

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kPooledClasses = 32;  // frames up to 2 KiB are kept; larger ones go to the heap

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* free[kPooledClasses] = {};
    ~FramePool() {
        for (FreeFrame*& head : free) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    }
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kPooledClasses) return ::operator new(size);
    FreeFrame*& head = Pool().free[c];
    if (head) return std::exchange(head, head->next);
    return ::operator new(c* kFrameGrain);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = Pool().free[c];
    head = new (frame) FreeFrame{head};
}

namespace {

// Float frame times summed in game time fall a hair short of round waits (5 x 0.02f < 0.1f).
constexpr double kWaitSlack = 1e-5;

}  // namespace

bool SequenceRunner::Entry::cancelled() const {
    return stopped || epoch != host->sequenceEpoch_;
}

SequenceRunner::~SequenceRunner() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

SequenceId SequenceRunner::Start(Component& host, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return 0;
    if (!host.object().activeInHierarchy()) {
        Log::Error("Sequence not started: " + host.object().Path() + " (" + std::string(host.typeName()) +
                   ") is inactive");
        handle.destroy();
        return 0;
    }
    handle.promise().clock = &clock_;
    const SequenceId id = nextId_++;
    entries_.push_back({handle, &host, host.sequenceEpoch_, id, false});
    rescan_ = true;
    ++host.liveSequences_;
    Resume(entries_.size() - 1);
    return id;
}

bool SequenceRunner::Resume(size_t index) {
    Component* host = entries_[index].host;
    const Sequence::Handle handle = entries_[index].handle;
    ++resuming_;
    handle.promise().wait = Sequence::WaitKind::None;
    handle.resume();
    --resuming_;
    // The vector may have grown while the step ran; index stays valid, references do not.
    Entry& e = entries_[index];
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            world_->ReportFault(host, error);
        } catch (...) {
            Log::Error("Sequence of " + host->object().Path() + " ended by an unknown exception");
        }
        Finish(index);
        return false;
    }
    if (handle.done() || e.cancelled()) {
        Finish(index);
        return false;
    }
    return true;
}

void SequenceRunner::Finish(size_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    --e.host->liveSequences_;
    needsCompact_ = true;
}

void SequenceRunner::Stop(SequenceId id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id && entries_[i].handle) {
            // A sequence stopping itself (or one that a running step stops) is freed once the step ends.
            entries_[i].stopped = true;
            rescan_ = true;
            if (resuming_ == 0) Finish(i);
            return;
        }
    }
}

void SequenceRunner::StopAll(Component& host) {
    if (host.liveSequences_ == 0) return;
    ++host.sequenceEpoch_;
    rescan_ = true;
    if (resuming_ > 0) return;  // freed at the next resume pass; the running step may be one of them
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle && entries_[i].host == &host) Finish(i);
    }
}

void SequenceRunner::DropHost(Component& host) {
    if (host.liveSequences_ == 0) return;
    ++host.sequenceEpoch_;
    rescan_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle && entries_[i].host == &host) Finish(i);
    }
}

void SequenceRunner::ResumeDue() {
    // Nothing started or stopped since the last pass, none waiting for a frame, and the earliest wait
    // ends later: the pass would resume nothing, and is not made (each entry's frame is elsewhere in
    // memory, and a town's pedestrians keep dozens of them waiting).
    if (!rescan_ && clock_.time + kWaitSlack < quietUntil_) return;
    rescan_ = false;
    double earliest = std::numeric_limits<double>::infinity();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        if (e.cancelled()) {
            Finish(i);
            continue;
        }
        const auto& p = e.handle.promise();
        const bool due = p.waitFrame < clock_.frame &&
                         !(p.wait == Sequence::WaitKind::Seconds && clock_.time + kWaitSlack < p.wakeAt);
        if (due && !Resume(i)) continue;
        // Still waiting (the vector may have grown while it ran): when it can next be due.
        const auto& next = entries_[i].handle.promise();
        if (next.wait == Sequence::WaitKind::Seconds) {
            earliest = std::min(earliest, next.wakeAt);
        } else {
            rescan_ = true;  // a frame, or anything else, may end by the next pass
        }
    }
    quietUntil_ = earliest;
    if (needsCompact_ && resuming_ == 0) Compact();
}

void SequenceRunner::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
    needsCompact_ = false;
}

size_t SequenceRunner::running() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.handle && !e.cancelled(); }));
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    if (id == 0) return false;
    for (const Entry& e : entries_) {
        if (e.id == id) return e.handle && !e.handle.done() && e.epoch == e.host->sequenceEpoch_;
    }
    return false;
}

}  // namespace engine
