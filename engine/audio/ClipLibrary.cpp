/*
 * Keeps each clip name in one of two maps, made clips or generators still waiting. Adding to one
 * erases the name from the other, so the latest add wins and size() counts no name twice. Find
 * moves a name from waiting to made on its first lookup.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

void ClipLibrary::Add(AudioClip clip) {
    // Copied out first, since the clip itself is moved from below.
    std::string key = clip.name;
    pending_.erase(key);
    clips_.insert_or_assign(std::move(key), std::make_shared<const AudioClip>(std::move(clip)));
}

void ClipLibrary::AddGenerated(std::string name, Generator make) {
    AddShared(name, [name, make = std::move(make)]() -> std::shared_ptr<const AudioClip> {
        AudioClip clip = make ? make() : AudioClip{};
        clip.name = name;
        return std::make_shared<const AudioClip>(std::move(clip));
    });
}

void ClipLibrary::AddShared(std::string name, SharedGenerator find) {
    clips_.erase(name);
    pending_.insert_or_assign(std::move(name), std::move(find));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    const std::string key(name);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.get();
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return nullptr;
    // The generator leaves the map before it runs, so it can't be destroyed by a change it makes
    // there.
    const SharedGenerator make = std::move(pending->second);
    pending_.erase(pending);
    std::shared_ptr<const AudioClip> clip = make ? make() : nullptr;
    // A generator that gives nothing leaves an empty clip under the name, so Find returns null
    // only for names never added.
    if (!clip) {
        AudioClip empty;
        empty.name = key;
        clip = std::make_shared<const AudioClip>(std::move(empty));
    }
    return clips_.insert_or_assign(key, std::move(clip)).first->second.get();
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
