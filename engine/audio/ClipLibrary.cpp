#include "engine/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

void ClipLibrary::Add(AudioClip clip) {
    std::string key = clip.name;
    pending_.erase(key);
    clips_.insert_or_assign(std::move(key), std::move(clip));
}

void ClipLibrary::AddGenerated(std::string name, Generator make) {
    clips_.erase(name);
    pending_.insert_or_assign(std::move(name), std::move(make));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    const std::string key(name);
    auto it = clips_.find(key);
    if (it != clips_.end()) return &it->second;
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return nullptr;
    const Generator make = std::move(pending->second);
    pending_.erase(pending);
    AudioClip clip = make ? make() : AudioClip{};
    clip.name = key;
    return &clips_.insert_or_assign(key, std::move(clip)).first->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    for (const auto& [name, make] : pending_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
