#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleController;
class RigidBody;

/// The sound of a vehicle's engine and tyres, from the controller on the same object.
///
/// The engine loop is pitched by its revs: they climb with speed through a few gears (dropping at each
/// change up), and the throttle adds a little on top, so a car pushing against a wall still revs. Its
/// volume follows the throttle. The tyre loop comes up when the vehicle slides sideways or brakes hard
/// at speed. Both fade in and out instead of starting and stopping dead; the engine runs only while
/// `runningWhile` is shown (the driving controls), or always when that is not set.
class VehicleSound : public Component {
    EC_COMPONENT(VehicleSound)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("engineSource", &VehicleSound::engineSource)
            .Field("tyreSource", &VehicleSound::tyreSource)
            .Field("runningWhile", &VehicleSound::runningWhile)
            .Field("gears", &VehicleSound::gears)
            .Field("idlePitch", &VehicleSound::idlePitch)
            .Field("topPitch", &VehicleSound::topPitch)
            .Field("idleVolume", &VehicleSound::idleVolume)
            .Field("fullVolume", &VehicleSound::fullVolume)
            .Field("tyreVolume", &VehicleSound::tyreVolume)
            .Field("slideSpeed", &VehicleSound::slideSpeed)
            .Field("hardBrakeKmh", &VehicleSound::hardBrakeKmh);
    }

    Ref<AudioSource> engineSource;  ///< plays a looping engine clip
    Ref<AudioSource> tyreSource;    ///< optional: a looping skid clip
    ObjectRef runningWhile;
    int gears = 4;
    float idlePitch = 0.8f;
    float topPitch = 2.3f;  ///< at the top of every gear
    float idleVolume = 0.28f;
    float fullVolume = 0.7f;
    float tyreVolume = 0.6f;
    float slideSpeed = 4.0f;     ///< sideways m/s at which the tyres squeal fully
    float hardBrakeKmh = 35.0f;  ///< braking at this speed or faster squeals fully

    /// 0 (idle) .. 1 (the top of the gear), as the engine turns now.
    float revs() const { return revs_; }
    /// 1-based.
    int gear() const { return gear_; }
    /// 0..1: how hard the tyres squeal now.
    float squeal() const { return squeal_; }

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    bool AtRest() const;
    bool Running() const;
    /// Top speed of each gear, km/h.
    float GearTop(int gear);
    void UpdateEngine(float speedKmh, float throttle, float dt);
    void UpdateTyres(float speedKmh, float dt);
    /// Fades a loop towards `volume`; starts it when it should sound and stops it once faded out.
    static void Drive(AudioSource& source, float& level, float volume, float pitch, float dt);

    VehicleController* controller_ = nullptr;
    RigidBody* body_ = nullptr;
    float revs_ = 0.0f;
    int gear_ = 1;
    /// GearTop of the first gears as last worked out, for `gears` and a top speed of `topsFor_`: a
    /// power a gear a frame is not worked out again while neither changes.
    static constexpr int kKeptGears = 8;
    std::array<float, kKeptGears> tops_{};
    int topsGears_ = 0;
    float topsFor_ = 0.0f;
    float squeal_ = 0.0f;
    float engineLevel_ = 0.0f;
    float tyreLevel_ = 0.0f;
};

}  // namespace engine
