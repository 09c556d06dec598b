#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetId.h"
#include "engine/core/Component.h"
#include "engine/core/ConfigFault.h"
#include "engine/core/Ref.h"

namespace engine {

class WalkingCharacter;

/// Steps of the walking character on the same object: one clip every `stride` metres it really covers
/// on the ground, going round the clips so no two steps in a row sound alike. Standing, pushing against
/// a wall, falling or being put somewhere else makes no steps.
class Footsteps : public Component {
    EC_COMPONENT(Footsteps)
public:
    Footsteps();

    template <class B>
    static void Describe(B& b) {
        b.Field("source", &Footsteps::source)
            .Field("clips", &Footsteps::clips)
            .Field("stride", &Footsteps::stride)
            .Field("volume", &Footsteps::volume);
    }

    Ref<AudioSource> source;   ///< where the steps sound; the AudioSource on this object when not set
    SceneArray<ClipId> clips;  ///< the stock steps when not set
    float stride = 0.75f;      ///< metres between steps
    float volume = 0.65f;

    /// Steps played so far.
    int steps() const { return steps_; }

    void OnStart() override;
    void OnFrame() override;

private:
    WalkingCharacter* walker_ = nullptr;
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;
    float stillFor_ = 0.0f;
    int steps_ = 0;
};

}  // namespace engine
