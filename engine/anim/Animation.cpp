/*
 * Plays clips on the component's object: a state per clip holds the playback position, and each
 * frame a playing state is advanced and its clip sampled onto the scene. States are built from the
 * clips at first use. states_ and clips run in parallel, so one index addresses both, and code
 * that adds to one must add to the other. Play poses the target at once, and OnFrame carries it on
 * until it ends or is stopped.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void SortKeys(std::vector<AnimationTrack>& tracks) {
    for (AnimationTrack& t : tracks) {
        // Stable, so keys sharing a time keep their written order. Such a pair makes a jump: the
        // curve arrives at the first and leaves from the second.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
}

}  // namespace

// Runs once, so a clip pushed straight into `clips` afterwards gets no state; AddClip gives it
// one. Keys are sorted before Length() is taken, because that may read the last key's time.
void Animation::BuildStates() {
    if (built_) return;
    built_ = true;
    states_.clear();
    for (AnimationClip& clip : clips) {
        SortKeys(clip.tracks);
        states_.push_back({clip.name, 1.0f, 0.0f, clip.Length(), clip.loop, false});
    }
}

AnimationState* Animation::FindState(std::string_view name) {
    BuildStates();
    for (AnimationState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimationState& Animation::State(std::string_view name) {
    AnimationState* s = FindState(name);
    if (!s)
        throw ConfigFault("animation state '" + std::string(name) + "'",
                          "no such clip on '" + object().Path() + "'");
    return *s;
}

// A defaultClip that names no clip gives null; the first clip stands in only when the name is
// empty.
AnimationState* Animation::DefaultState() {
    BuildStates();
    if (states_.empty()) return nullptr;
    if (defaultClip.empty()) return &states_.front();
    return FindState(defaultClip);
}

void Animation::AddClip(AnimationClip clip) {
    // The clips already present need their states first, or states_[i] below would index an empty
    // deque.
    BuildStates();
    SortKeys(clip.tracks);
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clip.name) {
            // Updated in place, so speed, time and the playing flag carry over to the new clip.
            // Length is read before the clip is moved from.
            states_[i].length = clip.Length();
            states_[i].loop = clip.loop;
            clips[i] = std::move(clip);
            return;
        }
    }
    states_.push_back({clip.name, 1.0f, 0.0f, clip.Length(), clip.loop, false});
    clips.push_back(std::move(clip));
}

void Animation::Play() {
    AnimationState* s = DefaultState();
    if (!s) {
        Log::Warning("Animation on '" + object().Path() + "' has no default clip '" + defaultClip +
                     "' to play");
        return;
    }
    Play(s->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = FindState(name);
    if (!target) {
        Log::Warning("Animation on '" + object().Path() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    for (AnimationState& s : states_) {
        if (&s != target && s.playing) {
            s.playing = false;
            s.time = 0.0f;
        }
    }
    target->playing = true;
    // The pose at the set time shows at once, so a state played backwards from its end never flashes
    // the pose it had before.
    Apply(static_cast<size_t>(target - &states_.front()), target->time);
    return true;
}

void Animation::Stop() {
    BuildStates();
    for (AnimationState& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

// Being const, this cannot build the states; before they exist nothing has been played, so false
// is right.
bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.playing && s.name == name; });
}

void Animation::Apply(size_t index, float time) {
    if (index >= clips.size()) return;
    const int missing = ApplyTracks(object(), clips[index].tracks, time, &targets_);
    // One warning per component, whichever clip it came from, as Apply runs every frame while a
    // clip plays.
    if (missing > 0 && !warnedMissing_) {
        warnedMissing_ = true;
        Log::Warning("Animation on '" + object().Path() + "' clip '" + clips[index].name +
                     "': " + std::to_string(missing) + " track target(s) not found");
    }
}

void Animation::OnEnable() {
    if (playAutomatically && !clips.empty()) Play();
}

void Animation::OnFrame() {
    const float dt = world().time().deltaTime;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing) continue;
        s.time += dt * s.speed;
        if (s.loop && s.length > 0.0f) {
            // With length 2, time 2.2 wraps to 0.2. Played backwards, -0.2 stays -0.2 after fmod,
            // and the next line lifts it to 1.8.
            s.time = std::fmod(s.time, s.length);
            if (s.time < 0.0f) s.time += s.length;
            Apply(i, s.time);
        } else if (s.speed >= 0.0f && s.time >= s.length) {
            // The end pose is exact however far the frame overshot. A looping state of length 0
            // also lands here at forward speed, since it has nothing to wrap by.
            Apply(i, s.length);
            s.playing = false;
            s.time = 0.0f;
        } else if (s.speed < 0.0f && s.time <= 0.0f) {
            Apply(i, 0.0f);
            s.playing = false;
            s.time = 0.0f;
        } else {
            Apply(i, s.time);
        }
    }
}

}  // namespace engine
