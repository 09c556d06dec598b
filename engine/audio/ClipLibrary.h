#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetId.h"
#include "engine/core/Subsystem.h"

namespace engine {

/// The clips scenes name by ClipId. Clips are synthesized (see Synth.h) or added by tests. A clip given
/// as a generator is made the first time it is looked up, so a world that never plays the music never
/// pays for it.
class ClipLibrary : public Subsystem {
public:
    using Generator = std::function<AudioClip()>;
    using SharedGenerator = std::function<std::shared_ptr<const AudioClip>()>;

    /// Adds or replaces the clip of that name.
    void Add(AudioClip clip);
    /// Adds or replaces a clip made on first lookup; the generator's clip takes `name`.
    void AddGenerated(std::string name, Generator make);
    /// Adds or replaces a clip found on first lookup in a store that outlives this library (clips made
    /// once per process); the clip is used as it is, so it must carry `name` already.
    void AddShared(std::string name, SharedGenerator find);
    const AudioClip* Find(std::string_view name) const;
    const AudioClip* Find(const ClipId& id) const { return Find(id.name); }
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size() + pending_.size(); }

private:
    // Looking up is logically const; making a pending clip is a cache fill.
    mutable std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    mutable std::unordered_map<std::string, SharedGenerator> pending_;
};

}  // namespace engine
