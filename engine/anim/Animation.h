#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

/// Clip animation with named states. Each clip in `clips` has a state of its name; Play() plays the
/// default clip (`defaultClip`, or the first clip), Play(name) a given one, from the state's current
/// time at its speed. One state plays at a time. A state that runs off its end (or, backwards, its
/// start) stops there with the final pose applied and its time back at 0. Scaled game time.
class Animation : public Component {
    EC_COMPONENT(Animation)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("clips", &Animation::clips)
            .Field("defaultClip", &Animation::defaultClip)
            .Field("playAutomatically", &Animation::playAutomatically)
            .Handler("Play", static_cast<void (Animation::*)()>(&Animation::Play))
            .Handler("Stop", &Animation::Stop);
    }

    std::vector<AnimationClip> clips;
    std::string defaultClip;
    /// Plays the default clip when the component is enabled.
    bool playAutomatically = true;

    /// The state of a clip; a missing clip is a configuration fault.
    AnimationState& State(std::string_view name);
    AnimationState* FindState(std::string_view name);
    /// The default clip's state, or null without clips.
    AnimationState* DefaultState();

    void Play();
    /// False (and a warning) when there is no clip of that name.
    bool Play(std::string_view name);
    /// Stops every state and rewinds it to 0.
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Adds a clip made in code (replacing one of the same name).
    void AddClip(AnimationClip clip);

    void OnEnable() override;
    void OnFrame() override;

private:
    void BuildStates();
    void Apply(size_t index, float time);

    // A deque keeps State() references valid when clips are added later.
    std::deque<AnimationState> states_;
    bool built_ = false;
    bool warnedMissing_ = false;
    TrackTargets targets_;
};

}  // namespace engine
