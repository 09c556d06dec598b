#pragma once

#include "engine/audio/AudioClip.h"

/// The recipes of the stock clips (Synth.h registers them by name). Each returns a finished clip at
/// synth::kSampleRate: peaks set so effects stand above the music and the loops sit below both.
namespace engine::synth::recipe {

// Interface and game events (SynthEffects.cpp).
AudioClip ButtonClick();
AudioClip Select();
AudioClip TimerBeep();
AudioClip CarHorn();
AudioClip SeatBelt();
AudioClip LightSwitch();
AudioClip ParkingChime();
AudioClip CoinUp();
AudioClip CoinDown();
AudioClip Purchase();

// Music (SynthMusic.cpp).
AudioClip WinJingle();
AudioClip LoseJingle();
AudioClip MenuTheme();

// The world (SynthWorld.cpp): loops that play as long as their source does, and single steps.
AudioClip EngineLoop();
AudioClip SkidLoop();
AudioClip Footstep(int variant);
AudioClip CityAmbience();

}  // namespace engine::synth::recipe
