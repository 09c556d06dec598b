#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary;

/// Small generators for the game's sound effects, so no audio files ship with it.
namespace synth {

constexpr int kSampleRate = 22050;
/// Footstep clips "step1".."stepN": a walk alternates them so no two steps sound the same.
constexpr int kFootstepVariants = 4;

/// A short percussive tick: a decaying high tone with a little noise.
AudioClip Click(std::string name, float seconds = 0.04f);
/// A sine tone with soft edges (no pops at either end).
AudioClip Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);
/// Chords one after another, each `noteSeconds` long; a chord is a list of frequencies.
AudioClip Jingle(std::string name, const std::vector<std::vector<float>>& chords, float noteSeconds,
                 float amplitude = 0.4f);
/// White noise with a fade-out; its own generator, so the game's shared random sequence is untouched.
AudioClip Noise(std::string name, float seconds, uint32_t seed = 1, float amplitude = 0.3f);

/// Registers the stock clips, each made the first time any world looks it up and then shared by every
/// world of the process (recipes in SynthRecipes.h):
/// interface and events "click", "select", "beep", "horn" (a loop while held), "seatbelt", "lights",
/// "parking", "coin_up", "coin_down", "purchase"; music "jingle_win", "jingle_lose", "theme" (a loop);
/// the world "engine" and "skid" (loops a source pitches and fades), "step1".."step4", "city" (a loop);
/// and "noise".
void AddStockClips(ClipLibrary& library);

/// Keeps the long stock clips, once made, in files under `dir` (ClipFile), and takes them from there
/// in later processes of the same build; empty, the default, makes them in every process. Set before
/// the first clip is made; a clip made already stays as it is.
void KeepStockClipsIn(std::filesystem::path dir);

/// The menu's music, the longest stock clip to make.
constexpr const char* kMenuTheme = "theme";

/// Makes the stock clips on a thread of their own, the ones a day and the menu play first first, so
/// that no scene load or first play waits for one. Without `menu` the menu's theme is left to be made
/// when it is first played (a run that never shows the menu saves most of the work). Destroying the
/// handle stops after the clip in hand.
std::jthread PrepareStockClips(bool menu = true);

}  // namespace synth
}  // namespace engine
