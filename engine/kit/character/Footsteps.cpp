#include "engine/kit/character/Footsteps.h"

#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/character/WalkingCharacter.h"

namespace engine {
namespace {

// Further than this in one frame is a move by the game (getting out of a car), not a walk.
constexpr float kJump = 2.0f;
// Still for longer than this is standing, not a frame without a physics step.
constexpr float kStill = 0.2f;
// Every step a touch different in level, in a fixed order, so the game's shared random sequence stays
// the game's.
constexpr float kAccent[] = {1.0f, 0.86f, 0.95f, 0.9f, 1.0f, 0.84f};

}  // namespace

Footsteps::Footsteps() {
    // Odd ones first, then even: neighbours in the round differ the most.
    for (int i = 1; i <= synth::kFootstepVariants; i += 2)
        clips.items().push_back({"step" + std::to_string(i)});
    for (int i = 2; i <= synth::kFootstepVariants; i += 2)
        clips.items().push_back({"step" + std::to_string(i)});
}

void Footsteps::OnStart() {
    walker_ = object().GetComponent<WalkingCharacter>();
    if (!source.get()) source = object().GetComponent<AudioSource>();
    last_ = transform().position();
    // The first step falls soon after setting off, not a whole stride later.
    travelled_ = stride * 0.5f;
}

void Footsteps::OnFrame() {
    const glm::vec3 now = transform().position();
    glm::vec3 moved = now - last_;
    last_ = now;
    moved.y = 0.0f;
    const float distance = glm::length(moved);
    if (distance > kJump || !walker_ || !walker_->isActiveAndEnabled() || !walker_->onGround()) return;
    if (distance < 1e-4f) {
        // Standing (not a frame between two physics steps): the next walk starts with a step.
        stillFor_ += world().time().deltaTime;
        if (stillFor_ > kStill) travelled_ = stride * 0.5f;
        return;
    }
    stillFor_ = 0.0f;
    travelled_ += distance;
    AudioSource* out = source.get();
    if (travelled_ < stride || clips.empty() || !out || !out->isActiveAndEnabled()) return;
    travelled_ = 0.0f;
    const auto k = static_cast<size_t>(steps_);
    out->PlayOneShot(clips.items()[k % clips.size()], volume * kAccent[k % std::size(kAccent)]);
    ++steps_;
}

}  // namespace engine
