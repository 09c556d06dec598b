#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

/// Synthesized clips kept in files, so that a later process of the same build reads a long clip
/// rather than making it again. A file made by another build, of another format, cut short or
/// altered is not used; the clip is made again and the file written anew.
class ClipFile {
public:
    explicit ClipFile(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// The user's cache folder for clips: <the user's cache>/errandcity/sounds.
    static std::filesystem::path DefaultDir();

    std::filesystem::path FileFor(const std::string& name) const;
    /// The clip kept under its name; nothing when none is kept for this build; a failure naming the
    /// file when it is damaged.
    Result<std::optional<AudioClip>> Load(const std::string& name) const;
    /// Keeps the clip under its name: the file is whole or absent.
    Result<> Store(const AudioClip& clip) const;

private:
    std::filesystem::path dir_;
};

}  // namespace engine
