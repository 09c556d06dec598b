#pragma once

namespace engine {

class World;

/// Registers AudioSource and adds the AudioSystem (null backend) and a ClipLibrary with the stock
/// synthesized clips, unless they are there already.
void InstallAudio(World& world);

}  // namespace engine
