#include "engine/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

void ClipLibrary::Add(AudioClip clip) {
    std::string key = clip.name;
    clips_.insert_or_assign(std::move(key), std::move(clip));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
