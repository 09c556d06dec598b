#include "engine/kit/vehicles/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/vehicles/VehicleController.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// How fast the revs follow the road and the pedal, and how fast the loops fade, per second.
constexpr float kRevRate = 7.0f;
constexpr float kFadeRate = 8.0f;
constexpr float kSilent = 0.002f;

// Closer than this to where it eases, a level is there: easing alone would leave it a hair off for ever
// (revs a denormal above nothing), and a parked car would never count as at rest.
constexpr float kThere = 1e-5f;

float Approach(float value, float target, float rate, float dt) {
    const float next = value + (target - value) * (1.0f - std::exp(-rate * dt));
    return std::abs(target - next) < kThere ? target : next;
}

float Ramp(float x, float from, float to) {
    return to > from ? std::clamp((x - from) / (to - from), 0.0f, 1.0f) : (x >= to ? 1.0f : 0.0f);
}

}  // namespace

void VehicleSound::OnStart() {
    controller_ = object().GetComponent<VehicleController>();
    body_ = object().GetComponent<RigidBody>();
    // Both clips run as long as they sound; only their level and pitch change.
    if (AudioSource* engine = engineSource.get()) engine->loop = true;
    if (AudioSource* tyres = tyreSource.get()) tyres->loop = true;
}

bool VehicleSound::Running() const {
    const SceneObject* gate = runningWhile.get();
    return !gate || gate->activeInHierarchy();
}

float VehicleSound::GearTop(int gear) {
    // Short low gears, long high ones, the last ending at the controller's top speed.
    const int count = std::max(1, gears);
    const float top = controller_ ? std::max(10.0f, controller_->maxSpeedKmh) : 120.0f;
    auto work = [&](int g) {
        return top * std::pow(static_cast<float>(std::clamp(g, 1, count)) / static_cast<float>(count), 0.8f);
    };
    if (count > kKeptGears) return work(gear);
    if (topsGears_ != count || topsFor_ != top) {
        for (int g = 1; g <= count; ++g) tops_[static_cast<size_t>(g - 1)] = work(g);
        topsGears_ = count;
        topsFor_ = top;
    }
    return tops_[static_cast<size_t>(std::clamp(gear, 1, count) - 1)];
}

void VehicleSound::UpdateEngine(float speedKmh, float throttle, float dt) {
    const int count = std::max(1, gears);
    // Change up near the top of a gear and down well below the one beneath, so it never hunts.
    if (gear_ < count && speedKmh > 0.97f * GearTop(gear_)) ++gear_;
    while (gear_ > 1 && speedKmh < 0.6f * GearTop(gear_ - 1)) --gear_;
    gear_ = std::clamp(gear_, 1, count);
    const float fromRoad = std::clamp(speedKmh / GearTop(gear_), 0.0f, 1.0f);
    const float target = std::min(1.0f, std::max(fromRoad, 0.35f * throttle) + 0.08f * throttle);
    revs_ = Approach(revs_, target, kRevRate, dt);
}

void VehicleSound::UpdateTyres(float speedKmh, float dt) {
    float target = 0.0f;
    if (controller_ && body_ && controller_->grounded()) {
        const float sideways = std::abs(glm::dot(body_->velocity(), transform().right()));
        float braking = std::clamp(controller_->brakeInput(), 0.0f, 1.0f);
        // Pulling back while rolling forward brakes too.
        if (controller_->throttleInput() < 0.0f && controller_->currentSpeed() > 1.0f)
            braking = std::max(braking, -controller_->throttleInput());
        target = std::max(Ramp(sideways, 0.4f * slideSpeed, slideSpeed),
                          braking * Ramp(speedKmh, 0.4f * hardBrakeKmh, hardBrakeKmh));
    }
    squeal_ = Approach(squeal_, target, kFadeRate * 1.5f, dt);
}

void VehicleSound::Drive(AudioSource& source, float& level, float volume, float pitch, float dt) {
    level = Approach(level, volume, kFadeRate, dt);
    if (volume < kSilent && level < kSilent) {
        level = 0.0f;
        if (source.isPlaying()) source.Stop();
        return;
    }
    if (!source.isActiveAndEnabled()) return;
    if (source.volume() != level) source.SetVolume(level);
    source.SetPitch(pitch);
    if (!source.isPlaying()) source.Play();
}

bool VehicleSound::AtRest() const {
    // Switched off, standing, every level down to nothing: an update would leave all of it as it is.
    return !Running() && revs_ == 0.0f && squeal_ == 0.0f && engineLevel_ == 0.0f && tyreLevel_ == 0.0f &&
           gear_ == 1 && slideSpeed > 0.0f && hardBrakeKmh > 0.0f && controller_->currentSpeed() == 0.0f &&
           (!body_ || body_->velocity() == glm::vec3(0.0f));
}

void VehicleSound::OnFrame() {
    if (!controller_ || AtRest()) return;  // a parked car costs nothing
    // Real time: a paused game hides the driving controls, and the engine must still fade out then.
    const float dt = world().time().unscaledDeltaTime;
    const float speed = std::abs(controller_->currentSpeed());
    const float pedal = controller_->throttleInput();
    // Load on the engine: the pedal forward, or back while standing or reversing (not braking).
    const float load = pedal > 0.0f ? pedal : (controller_->currentSpeed() < 1.0f ? -pedal : 0.0f);
    const bool running = Running();
    UpdateEngine(speed, running ? std::clamp(load, 0.0f, 1.0f) : 0.0f, dt);
    UpdateTyres(speed, dt);
    if (AudioSource* engine = engineSource.get()) {
        const float volume = running ? idleVolume + (fullVolume - idleVolume) *
                                                        std::clamp(0.3f * revs_ + 0.7f * load, 0.0f, 1.0f)
                                     : 0.0f;
        Drive(*engine, engineLevel_, volume, idlePitch + (topPitch - idlePitch) * revs_, dt);
    }
    if (AudioSource* tyres = tyreSource.get())
        Drive(*tyres, tyreLevel_, tyreVolume * squeal_, 0.9f + 0.2f * squeal_, dt);
}

void VehicleSound::OnDisable() {
    for (AudioSource* s : {engineSource.get(), tyreSource.get()}) {
        if (s && s->isPlaying()) s->Stop();
    }
    engineLevel_ = tyreLevel_ = 0.0f;
    revs_ = squeal_ = 0.0f;
    gear_ = 1;
}

}  // namespace engine
