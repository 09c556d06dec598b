/*
 * Plays a named cue by looking it up in a constant table. PlayAudioClip finds the row, picks one
 * of three audio sources, reads the clip from this component and follows the row's way of playing.
 * OnCreate must have run first, because it sets the main source. A new cue needs a name in
 * SoundCues.h and a row here.
 */
#include "game/foundation/SoundManagerScript.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "game/foundation/SoundCues.h"

namespace game {
namespace {

enum class Source { Main, Horn, Result };
// OneShot leaves the source's clip field alone, while the other ways replace it. The last one also
// silences the main source before the result sound starts on its own source.
enum class Way { OneShot, AssignAndPlay, AssignThenStop, StopMainThenAssignAndPlay };

struct Cue {
    std::string_view name;
    Source source;
    // A pointer to member, because the table is a compile-time constant while the clips belong to
    // each component and are known only at run time.
    engine::ClipId SoundManagerScript::*clip;
    Way way;
};

using S = SoundManagerScript;
// The cue table: numbered by position.
constexpr std::array<Cue, 15> kCues = {{
    {cue::buttonClick, Source::Main, &S::buttonClick_Clip, Way::OneShot},
    {cue::selection, Source::Main, &S::selection_Clip, Way::AssignAndPlay},
    {cue::mainmenu, Source::Main, &S::mainmenu_Clip, Way::AssignAndPlay},
    {cue::hornStart, Source::Horn, &S::horn_Clip, Way::AssignAndPlay},
    {cue::hornStop, Source::Horn, &S::horn_Clip, Way::AssignThenStop},
    {cue::seatBelt, Source::Main, &S::seatBelt_Clip, Way::OneShot},
    {cue::levelComplete, Source::Result, &S::levelComplete_Clip, Way::StopMainThenAssignAndPlay},
    {cue::levelFailed, Source::Result, &S::levelFailed_Clip, Way::StopMainThenAssignAndPlay},
    {cue::xpIncreament, Source::Main, &S::xpIncreament_Clip, Way::OneShot},
    {cue::xpDecreament, Source::Main, &S::xpDecreament_Clip, Way::OneShot},
    {cue::lightOnOff, Source::Main, &S::lightOnOff_Clip, Way::OneShot},
    {cue::parkingComplete, Source::Main, &S::parkingComplete_Clip, Way::OneShot},
    {cue::successfullyPurchased, Source::Main, &S::carPurchased_Clip, Way::OneShot},
    {cue::timerWarning, Source::Main, &S::timerWarning_Clip, Way::OneShot},
    {cue::trafficHorn, Source::Main, &S::horn_Clip, Way::OneShot},
}};

}  // namespace

void SoundManagerScript::OnCreate() {
    // Replaces whatever the scene bound to this field; the other two sources keep their bindings.
    audioSource_Component = object().GetComponent<engine::AudioSource>();
}

void SoundManagerScript::PlayAudioClip(std::string_view currentClipName) {
    for (const Cue& c : kCues) {
        if (c.name != currentClipName) continue;
        // Anything but Main or Horn falls through to the game-over source, so a further Source
        // value needs its own branch here.
        engine::Ref<engine::AudioSource>& source = c.source == Source::Main   ? audioSource_Component
                                                   : c.source == Source::Horn ? hornAudioSource_Component
                                                                              : GameoverAudioSource_Component;
        const engine::ClipId& clip = this->*c.clip;
        switch (c.way) {
            case Way::OneShot:
                source->PlayOneShot(clip);
                break;
            case Way::AssignAndPlay:
                source->clip = clip;
                source->Play();
                break;
            case Way::AssignThenStop:
                // The horn source keeps the clip assigned although it is stopped.
                source->clip = clip;
                source->Stop();
                break;
            case Way::StopMainThenAssignAndPlay:
                // Ends what the main source plays, such as the clip assigned by the mainmenu cue,
                // so that it does not run on under the result sound.
                audioSource_Component->Stop();
                source->clip = clip;
                source->Play();
                break;
        }
        // Each name has one row, so the search can end here; an unknown name runs through the loop
        // without effect.
        return;
    }
}

}  // namespace game
