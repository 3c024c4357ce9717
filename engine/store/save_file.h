// What a save path points at, and moving a damaged save aside without losing a byte of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class SaveFileState {
  Missing,     // nothing there yet: a fresh store is made
  Writable,    // a regular file (or a link to one) that can be read and written
  ReadOnly,    // readable, but the file or its folder cannot be written
  Unreadable,  // a regular file that cannot be read (permission denied)
  NotAFile,    // a folder, device, pipe, socket or dangling link: never opened as a store
};

struct SaveFileCheck {
  SaveFileState state = SaveFileState::Missing;
  std::string detail;  // for messages: "a folder", "permission denied", ...
};

/// Looks at `path` and its folder without opening or changing anything.
SaveFileCheck checkSaveFile(const std::filesystem::path& path);

/// Moves a damaged save and its -wal/-shm companions to "<path>.damaged-<time>" beside it,
/// never replacing an existing file. Only for a regular file.
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path,
                                                  std::string& error);

}  // namespace engine
