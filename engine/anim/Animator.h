#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationView.h"
#include "engine/core/Component.h"

namespace engine {

/// One state of an animation controller: a length, optional keyframed motion, and what follows it.
struct AnimatorState {
    std::string name;
    float length = 0.0f;  ///< seconds at speed 1; 0 means the time of the motion's last key
    bool loop = false;
    std::string next;  ///< state entered when this one ends (none: hold the last pose)
    std::vector<AnimationTrack> tracks;

    template <class B>
    static void Describe(B& b) {
        b.Field("name", &AnimatorState::name)
            .Field("length", &AnimatorState::length)
            .Field("loop", &AnimatorState::loop)
            .Field("next", &AnimatorState::next)
            .Field("tracks", &AnimatorState::tracks);
    }

    float Length() const { return length > 0.0f ? length : TracksLength(tracks); }
};

/// An animation controller with one layer: it is always in one state (the default one from creation),
/// runs it at its speed in scaled game time and moves on to the state's `next` when it ends.
///
/// Its time is kept by the game clock, not by its frame hook: whatever is asked (the state, its time) is
/// brought up to the game time first, and the frame hook only poses. So a figure (viewRadius above 0)
/// has no frame hook at all while nothing is drawn.
class Animator : public Component {
    EC_COMPONENT(Animator)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("speed", &Animator::speed_)
            .Field("viewRadius", &Animator::viewRadius)
            .Field("states", &Animator::states)
            .Field("defaultState", &Animator::defaultState)
            .Handler("Play", &Animator::PlayHandler);
    }

    /// Playback speed multiplier of every state ("speed" in the scene). It counts from the moment it is set.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// Above 0 (read when the animator is created), the tracks are posed only while a sphere of this radius
    /// round the object may be in the view (AnimationView): a figure off screen or far away keeps its last
    /// pose, and one farther off is posed every second or fourth frame. While the world's frames are not
    /// drawn it is not posed at all. Time runs on either way, so it comes back in step.
    float viewRadius = 0.0f;
    std::vector<AnimatorState> states;
    /// The entry state; empty means the first.
    std::string defaultState;

    /// Enters a state from its start; false (and a warning) when there is none of that name.
    bool Play(std::string_view name);
    void PlayHandler(std::string name) { Play(name); }

    /// Length in seconds of the state the controller is in now (0 without states).
    float CurrentStateLength();
    const std::string& CurrentStateName();
    /// Seconds into the current state.
    float stateTime();
    float normalizedTime();
    bool IsInState(std::string_view name);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Enter();
    /// Brings the state and its time up to the game time: switched on and started, the time runs.
    void Advance();
    /// A figure (viewRadius above 0) is posed only for a picture: false while nothing is drawn.
    bool PosedNow() const;
    AnimatorState* Current();
    int IndexOf(std::string_view name) const;

    float speed_ = 1.0f;
    int current_ = -1;
    float time_ = 0.0f;
    double clockAt_ = 0.0;  // the game time time_ was brought up to
    bool running_ = false;  // enabled and started: game time moves time_ on
    bool begun_ = false;    // OnStart has run
    TrackTargets targets_;
    AnimationView* view_ = nullptr;
    uint64_t posedAt_ = 0;  // the frame of the last pose, for figures posed at a reduced rate
};

}  // namespace engine
