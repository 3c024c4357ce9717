// The download cache: where it lives, and file names for downloads that cannot leave it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// `$XDG_CACHE_HOME/bowrider` (an absolute XDG_CACHE_HOME only), else `~/.cache/bowrider`, or
/// the folder set by setCacheFolder(). Not made until something is written there.
std::filesystem::path cacheFolder();
/// Puts the cache elsewhere (tests); nullopt goes back to the default.
void setCacheFolder(std::optional<std::filesystem::path> folder);
/// Makes the cache folder if it is missing; false, with a logged reason, when it cannot.
bool ensureCacheFolder();

/// Names longer than this are replaced by a hash-derived name.
inline constexpr size_t kMaxCacheNameLength = 96;

/// A plain file name for the download at `url`, always one path component inside the cache:
/// the address's last path segment after percent-decoding, when it is 1 to 96 characters of
/// letters, digits, '.', '_' and '-' and does not start with '.'; otherwise
/// "download-<16 hex digits of a hash of url>" keeping a short alphanumeric extension.
std::string cacheFileName(std::string_view url);

/// cacheFolder() / cacheFileName(url).
std::filesystem::path cachePath(std::string_view url);

}  // namespace engine
