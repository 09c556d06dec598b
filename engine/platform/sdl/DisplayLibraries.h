#pragma once

#include <thread>

#include "engine/core/Result.h"

namespace engine::platform {

/// SDL, its mixer and fonts, and ALSA are opened when first used rather than when the program starts:
/// a headless run loads none of them, nor the dozens of libraries beneath them (display servers, sound
/// servers, codecs). Opens them all now; the error names the one that cannot be loaded.
Result<> LoadDisplayLibraries();
/// Opens them on a thread of its own, for a run that will soon open a window: beside the scene load
/// rather than before the first frame.
std::jthread PreloadDisplayLibraries();

}  // namespace engine::platform
