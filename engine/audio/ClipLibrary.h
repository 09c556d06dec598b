#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetId.h"
#include "engine/core/Subsystem.h"

namespace engine {

/// The clips scenes name by ClipId. Clips are synthesized at start (see Synth.h) or added by tests.
class ClipLibrary : public Subsystem {
public:
    /// Adds or replaces the clip of that name.
    void Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;
    const AudioClip* Find(const ClipId& id) const { return Find(id.name); }
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }

private:
    std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace engine
