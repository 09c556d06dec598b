#pragma once

#include <thread>

#include "engine/core/Result.h"

namespace engine::platform {

/// SDL, its mixer and fonts, and ALSA are opened when first used rather than when the program starts:
/// a headless run loads none of them, nor the dozens of libraries beneath them (display servers, sound
/// servers, codecs).
enum class DisplayLibrary {
    Video,  ///< SDL itself
    Fonts,
    Sound,  ///< the mixer and ALSA
};
/// Opens the libraries of one part now; the error names the one that cannot be loaded. The parts that
/// use them check here first, so that a missing one is reported rather than ending the game.
Result<> LoadDisplayLibrary(DisplayLibrary part);
/// Opens video, the GL driver and fonts on a thread of its own, for a run that will soon open a window:
/// beside the scene load rather than before the first frame.
std::jthread PreloadDisplayLibraries();

}  // namespace engine::platform
