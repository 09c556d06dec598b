#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldTraitsFwd.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

/// What a track drives on its target: local position, local scale, the alpha of AlphaTargets, or the
/// local rotation (Euler degrees, interpolated angle by angle: for the swings of limbs and wheels).
enum class AnimProperty : int { Position = 0, Scale = 1, Alpha = 2, Rotation = 3 };
EC_ENUM_NAMES(AnimProperty, {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
              {"alpha", AnimProperty::Alpha}, {"rotation", AnimProperty::Rotation})

/// A value at a time; Alpha tracks use value.x. Written [time, value] or [time, x, y, z].
struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// Keys of one property of one object, interpolated linearly and held before the first / after the last.
struct AnimationTrack {
    std::string path;  ///< target relative to the animated object ("" is the object itself)
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;

    template <class B>
    static void Describe(B& b) {
        b.Field("path", &AnimationTrack::path)
            .Field("property", &AnimationTrack::property)
            .Field("keys", &AnimationTrack::keys);
    }

    glm::vec3 Sample(float time) const;
};

/// A named, keyframed clip of scene data.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds; 0 means the time of the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("tracks", &AnimationClip::tracks);
    }

    float Length() const;
};

/// The time of the last key of any track (0 without keys).
float TracksLength(const std::vector<AnimationTrack>& tracks);
/// The objects a list of tracks moves, each found by its path once and kept while it lives under the
/// same root: finding them by name every frame was most of an animated figure's cost.
class TrackTargets {
public:
    SceneObject* Find(SceneObject& root, const std::vector<AnimationTrack>& tracks, size_t track);
    /// Turns the target to `degrees`, unless the track turned it there last time and nothing has
    /// turned it since: a held pose costs no rotation math.
    void Turn(SceneObject& target, size_t track, const glm::vec3& degrees);

private:
    struct Found {
        ObjectRef object;
        uint64_t checkedAt = 0;  // the world's hierarchy changes when it was last seen under the root
        bool turned = false;
        glm::vec3 degrees{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const std::vector<AnimationTrack>* tracks_ = nullptr;
    std::vector<Found> found_;
};

/// Poses the targets of `tracks` under `root` at `time`. A missing target is skipped; returns how many
/// tracks found no target. With `targets`, what was found is kept there for the next call.
int ApplyTracks(SceneObject& root, const std::vector<AnimationTrack>& tracks, float time,
                TrackTargets* targets = nullptr);

template <>
struct FieldTraits<Keyframe> {
    static void Read(const Json& j, Keyframe& v, LoadContext& ctx);
    static void Stamp(Keyframe&, const char*) {}
};

}  // namespace engine
