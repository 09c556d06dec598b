#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"

namespace engine {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys are few per track; a linear walk is cheaper than keeping an index.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (time > b.time) continue;
        const Keyframe& a = keys[i - 1];
        const float span = b.time - a.time;
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

float TracksLength(const std::vector<AnimationTrack>& tracks) {
    float length = 0.0f;
    for (const AnimationTrack& t : tracks) {
        if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
    }
    return length;
}

float AnimationClip::Length() const {
    return length > 0.0f ? length : TracksLength(tracks);
}

int ApplyTracks(SceneObject& root, const std::vector<AnimationTrack>& tracks, float time) {
    int missing = 0;
    for (const AnimationTrack& track : tracks) {
        if (track.keys.empty()) continue;
        SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) {
            ++missing;
            continue;
        }
        const glm::vec3 v = track.Sample(time);
        switch (track.property) {
            case AnimProperty::Position:
                target->transform().SetLocalPosition(v);
                break;
            case AnimProperty::Scale:
                target->transform().SetLocalScale(v);
                break;
            case AnimProperty::Rotation:
                target->transform().SetLocalEulerAngles(v);
                break;
            case AnimProperty::Alpha:
                for (size_t i = 0; i < target->componentCount(); ++i) {
                    if (auto* a = dynamic_cast<AlphaTarget*>(target->component(i))) a->SetAlpha(v.x);
                }
                break;
        }
    }
    return missing;
}

void FieldTraits<Keyframe>::Read(const Json& j, Keyframe& v, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 4)) {
        ctx.Fail("expected a key [time, value] or [time, x, y, z]");
    }
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        FieldTraits<float>::Read(j[i], f[i], ctx);
    }
    v.time = f[0];
    v.value = j.size() == 2 ? glm::vec3(f[1]) : glm::vec3(f[1], f[2], f[3]);
}

}  // namespace engine
