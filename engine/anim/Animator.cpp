#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const std::string kNoState;
// A chain of zero-length states must not spin for ever inside one frame.
constexpr int kMaxTransitionsPerFrame = 16;

}  // namespace

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Enter() {
    if (current_ >= 0 || states.empty()) return;
    for (AnimatorState& s : states) {
        for (AnimationTrack& t : s.tracks) {
            std::stable_sort(t.keys.begin(), t.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        }
    }
    int index = defaultState.empty() ? 0 : IndexOf(defaultState);
    if (index < 0) {
        Log::Warning("Animator on '" + object().Path() + "': no default state '" + defaultState +
                     "'; using '" + states.front().name + "'");
        index = 0;
    }
    current_ = index;
    time_ = 0.0f;
    clockAt_ = world().time().time;
}

AnimatorState* Animator::Current() {
    if (current_ < 0) Enter();
    Advance();
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? &states[static_cast<size_t>(current_)]
               : nullptr;
}

void Animator::Advance() {
    const double now = world().time().time;
    const float elapsed = static_cast<float>(now - clockAt_);
    clockAt_ = now;
    if (!running_ || !(elapsed > 0.0f) || current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    AnimatorState* s = &states[static_cast<size_t>(current_)];
    time_ += elapsed * speed_;
    for (int hops = 0; hops < kMaxTransitionsPerFrame; ++hops) {
        const float length = s->Length();
        if (time_ < length || length <= 0.0f) break;
        if (s->loop) {
            time_ = std::fmod(time_, length);
            break;
        }
        const int next = s->next.empty() ? -1 : IndexOf(s->next);
        if (next < 0) {
            time_ = length;  // hold the last pose
            break;
        }
        time_ -= length;
        current_ = next;
        s = &states[static_cast<size_t>(next)];
    }
    if (time_ < 0.0f) time_ = 0.0f;
}

void Animator::SetSpeed(float speed) {
    if (speed == speed_) return;
    Advance();  // the time so far ran at the old speed
    speed_ = speed;
}

bool Animator::Play(std::string_view name) {
    Enter();
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Animator on '" + object().Path() + "': no state named '" + std::string(name) + "'");
        return false;
    }
    current_ = index;
    time_ = 0.0f;
    clockAt_ = world().time().time;
    // Undrawn, the pose is owed: it has not been taken since, so the first frame drawn takes it.
    if (PosedNow()) ApplyTracks(object(), states[static_cast<size_t>(index)].tracks, 0.0f, &targets_);
    return true;
}

bool Animator::PosedNow() const {
    return viewRadius <= 0.0f || world().drawn();
}

float Animator::CurrentStateLength() {
    const AnimatorState* s = Current();
    return s ? s->Length() : 0.0f;
}

const std::string& Animator::CurrentStateName() {
    const AnimatorState* s = Current();
    return s ? s->name : kNoState;
}

float Animator::stateTime() {
    Current();
    return time_;
}

float Animator::normalizedTime() {
    const float length = CurrentStateLength();
    return length > 0.0f ? time_ / length : 0.0f;
}

bool Animator::IsInState(std::string_view name) {
    const AnimatorState* s = Current();
    return s && s->name == name;
}

void Animator::OnCreate() {
    // A figure's frame hook only poses it.
    FrameHookOnlyWhenDrawn(viewRadius > 0.0f);
    Enter();
    view_ = world().Get<AnimationView>();
    // Figures made together share out the frames of a reduced rate instead of all posing in the same one.
    if (view_) posedAt_ = world().time().frameCount - view_->NextPhase() % 4;
}

void Animator::OnEnable() {
    // Switched off, its time stood; it runs on from now.
    clockAt_ = world().time().time;
    running_ = begun_;
}

void Animator::OnDisable() {
    Advance();
    running_ = false;
}

void Animator::OnStart() {
    // The frame it starts in counts whole, as for any component whose frame hook runs in it.
    clockAt_ = world().time().time - world().time().deltaTime;
    running_ = true;
    begun_ = true;
}

void Animator::OnFrame() {
    AnimatorState* s = Current();
    if (!s) return;
    if (!PosedNow()) return;
    if (viewRadius > 0.0f && view_) {
        const int every = view_->PoseInterval(transform().position(), viewRadius);
        if (every == 0) return;
        // One coming into view (or nearer) is posed at once, then every `every` frames.
        const uint64_t frame = world().time().frameCount;
        if (frame - posedAt_ < static_cast<uint64_t>(every)) return;
        posedAt_ = frame;
    }
    ApplyTracks(object(), s->tracks, time_, &targets_);
}

}  // namespace engine
