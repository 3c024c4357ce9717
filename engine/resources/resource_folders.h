// Where the game's data/ and generated assets live: next to the binary, in an installed
// share/bowrider beside its bin/, or in the source and build folders it was built from.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The folder holding the running binary; empty when the system cannot say.
std::filesystem::path executableFolder();

/// The first existing folder of `exeFolder`/`name`, `exeFolder`/../share/bowrider/`name` and
/// `builtIn`; `builtIn` when none exists, so a missing install still names a folder in logs.
/// An empty `exeFolder` skips the first two.
std::filesystem::path locateResourceFolder(const std::filesystem::path& exeFolder,
                                           std::string_view name,
                                           const std::filesystem::path& builtIn);

}  // namespace engine
