#pragma once

#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class World;

/// Owns the running deferred sequences of a world and resumes the due ones once a frame.
class SequenceRunner {
public:
    explicit SequenceRunner(World& world) : world_(&world) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceId Start(Component& host, Sequence sequence);
    void Stop(SequenceId id);
    /// Ends every sequence of the host (its object was deactivated, or asked for it).
    void StopAll(Component& host);
    /// Frees the host's sequences now: the host is about to be destroyed.
    void DropHost(Component& host);
    void ResumeDue();
    size_t running() const;
    /// True while the sequence has not ended (by finishing, a stop, or its host's object going).
    bool IsRunning(SequenceId id) const;

    SequenceClock& clock() { return clock_; }

private:
    struct Entry {
        Sequence::Handle handle;
        Component* host;
        uint32_t epoch;  ///< the host's epoch at start; StopAll moves the host's on
        SequenceId id;
        bool stopped = false;  ///< Stop() asked for it; freed at once or, if it is running, once it suspends
        /// Over: stopped by id, or by StopAll since it started.
        bool cancelled() const;
    };
    /// Resumes entry i; returns false when the sequence is over (and has been freed).
    bool Resume(size_t index);
    void Finish(size_t index);
    void Compact();

    World* world_;
    SequenceClock clock_;
    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    int resuming_ = 0;
    bool needsCompact_ = false;
    bool rescan_ = false;      ///< the next pass must look at every entry
    double quietUntil_ = 0.0;  ///< before this game time no wait of the last pass ends
};

}  // namespace engine
