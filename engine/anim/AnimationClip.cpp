/*
 * Samples keyframed tracks and writes the values to the objects they name. ApplyTracks goes track
 * by track: it finds the target, samples the keys at the given time and sets the property,
 * counting the targets it could not find. A caller that poses repeatedly passes a TrackTargets,
 * which remembers the objects found and the last rotation written, per track index. Find must run
 * before Turn for the same list, since it sizes the slots Turn uses. Keys must be in time order
 * throughout.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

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
        // With keys at 1 and 3 holding 10 and 20, time 1.5 gives t = 0.25 and the value 12.5.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

float TracksLength(const std::vector<AnimationTrack>& tracks) {
    float length = 0.0f;
    for (const AnimationTrack& t : tracks) {
        // Looks at the last key alone, so unsorted keys would give too short a length.
        if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
    }
    return length;
}

float AnimationClip::Length() const {
    // A set length wins even over later keys: it cuts them off, or holds the last pose if it is
    // longer.
    return length > 0.0f ? length : TracksLength(tracks);
}

SceneObject* TrackTargets::Find(SceneObject& root, const std::vector<AnimationTrack>& tracks, size_t track) {
    // Slots belong to one track list, told apart by address and size. Turning to another clip's
    // tracks drops them all, and the objects are looked up again.
    if (tracks_ != &tracks || found_.size() != tracks.size()) {
        tracks_ = &tracks;
        found_.clear();
        found_.resize(tracks.size());
    }
    const std::string& path = tracks[track].path;
    if (path.empty()) return &root;
    Found& found = found_[track];
    const uint64_t changes = root.world().hierarchyChanges();
    if (SceneObject* kept = found.object.get()) {
        // Nothing in the hierarchy has changed since the last check, so the walk up the parents
        // can be skipped.
        if (found.checkedAt == changes) return kept;
        // Still below this root (not re-parented elsewhere since)?
        for (const SceneObject* o = kept->parent(); o; o = o->parent()) {
            if (o == &root) {
                found.checkedAt = changes;
                return kept;
            }
        }
    }
    SceneObject* target = root.Find(path);
    // A fresh slot also clears `turned`, so a rotation remembered for the former object cannot
    // make Turn skip the new one. A path that finds nothing is searched for again on the next
    // call.
    found = Found{};
    found.object = target;
    found.checkedAt = changes;
    return target;
}

void TrackTargets::Turn(SceneObject& target, size_t track, const glm::vec3& degrees) {
    Transform& t = target.transform();
    if (track >= found_.size()) {
        t.SetLocalEulerAngles(degrees);
        return;
    }
    Found& found = found_[track];
    // Both tests are needed: the first notices a new pose, the second a rotation changed by other
    // code.
    if (found.turned && found.degrees == degrees && t.localRotation() == found.rotation) return;
    t.SetLocalEulerAngles(degrees);
    found.turned = true;
    found.degrees = degrees;
    // Read back from the transform, so the comparison above is with exactly what it reports.
    found.rotation = t.localRotation();
}

int ApplyTracks(SceneObject& root, const std::vector<AnimationTrack>& tracks, float time,
                TrackTargets* targets) {
    int missing = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        // Sample would give zero for a track without keys and so move or shrink the target; the
        // track is skipped and not counted as missing.
        if (track.keys.empty()) continue;
        SceneObject* target = targets              ? targets->Find(root, tracks, i)
                              : track.path.empty() ? &root
                                                   : root.Find(track.path);
        if (!target) {
            ++missing;
            continue;
        }
        const glm::vec3 v = track.Sample(time);
        switch (track.property) {
            // A value the target already has is not set again: that would only mark it moved.
            case AnimProperty::Position:
                if (target->transform().localPosition() != v) target->transform().SetLocalPosition(v);
                break;
            case AnimProperty::Scale:
                if (target->transform().localScale() != v) target->transform().SetLocalScale(v);
                break;
            case AnimProperty::Rotation:
                if (targets)
                    targets->Turn(*target, i, v);
                else
                    target->transform().SetLocalEulerAngles(v);
                break;
            case AnimProperty::Alpha:
                // Every AlphaTarget on the object gets the value; having none does not count as a
                // missing target.
                for (size_t c = 0; c < target->componentCount(); ++c) {
                    if (auto* a = dynamic_cast<AlphaTarget*>(target->component(c))) a->SetAlpha(v.x);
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
        if (detail::IsFloat(j[i])) {
            f[i] = static_cast<float>(j[i].get<double>());
        } else {
            LoadContext::Scope s(ctx, i);
            FieldTraits<float>::Read(j[i], f[i], ctx);
        }
    }
    v.time = f[0];
    // A single value fills all three components, so [0.5, 2] on a scale track means uniform scale
    // 2 at half a second.
    v.value = j.size() == 2 ? glm::vec3(f[1]) : glm::vec3(f[1], f[2], f[3]);
}

}  // namespace engine
