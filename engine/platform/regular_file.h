// Files named on the command line or in a script: only regular files are read or written, no
// open ever blocks (a pipe is refused, not waited on), and a write lands whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// What a file of this st_mode is, for a message: "a folder", "a device", "a pipe", ...
const char* kindOfFile(unsigned mode);

/// Empty when `path` is a regular file or a link to one, or, with `mayBeMissing`, when nothing
/// is there yet; else what it is instead, for a message: "a pipe", "a folder", "a device",
/// "a socket", "a link to nothing". Nothing is opened.
std::string notARegularFile(const std::filesystem::path& path, bool mayBeMissing);

/// The whole of the regular file `path` when it holds at most `maxBytes`; nullopt with the
/// reason in `why` otherwise ("a pipe, not a file", "longer than N bytes", an errno text).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                           std::string& why);

/// Writes `bytes` at `path` through a new file beside it, written, flushed and closed with
/// every error checked (a short write, ENOSPC, EIO, a failing close), then renamed over `path`:
/// a failed write leaves `path` as it was and no partial file behind. `path` must be a regular
/// file or not exist yet. False with the reason in `why`. Safe on any thread.
bool writeFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& why);

}  // namespace engine
