#pragma once

#include <filesystem>

namespace engine::platform {

/// The folder the running program's binary lies in, symlinks resolved; empty when the system cannot
/// tell. Installed data is found from here, so an installed tree can be moved as a whole.
std::filesystem::path ExecutableDir();

}  // namespace engine::platform
