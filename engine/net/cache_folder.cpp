// Cache folder and safe cache file names.
#include "engine/net/cache_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

constexpr std::string_view kGame = "bowrider";
constexpr size_t kMaxExtension = 8;

std::optional<fs::path>& overrideFolder() {
  static std::optional<fs::path> folder;
  return folder;
}

bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isNameChar(char c) {
  return isAlnum(c) || c == '.' || c == '_' || c == '-';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One decoding pass: "%2e%2e" becomes "..", and a broken escape stays as it is (its '%' then
// fails the character check). Decoding twice would let "%252e" through as "." in two steps.
std::string percentDecoded(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool safeName(std::string_view name) {
  if (name.empty() || name.size() > kMaxCacheNameLength || name.front() == '.') return false;
  for (char c : name)
    if (!isNameChar(c)) return false;
  return true;
}

// ".mp4" from "my video.mp4": kept on a hashed name so the file still says what it holds.
std::string extensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string_view ext = name.substr(dot + 1);
  if (ext.empty() || ext.size() > kMaxExtension) return {};
  for (char c : ext)
    if (!isAlnum(c)) return {};
  return "." + std::string(ext);
}
}  // namespace

fs::path cacheFolder() {
  if (overrideFolder()) return *overrideFolder();
  // The XDG rules say a relative XDG_CACHE_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / kGame;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (home && *home) return fs::path(home) / ".cache" / kGame;
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  return (ec ? fs::path("/tmp") : temp) / "bowrider-cache";
}

void setCacheFolder(std::optional<fs::path> folder) {
  overrideFolder() = std::move(folder);
}

bool ensureCacheFolder() {
  const fs::path folder = cacheFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder, ec)) return true;
  logError("CACHE", "cannot make the cache folder '" + folder.string() + "'" +
                        (ec ? ": " + ec.message() : std::string()));
  return false;
}

std::string cacheFileName(std::string_view url) {
  std::string_view path = url;
  // The host is no part of the name; only the path's last segment is.
  if (size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const size_t slash = path.find_first_of("/\\?#");
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash);
  }
  path = path.substr(0, path.find_first_of("?#"));
  const std::string decoded = percentDecoded(path);
  const size_t cut = decoded.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? decoded : decoded.substr(cut + 1);
  if (safeName(name)) return name;
  char hashed[32];
  std::snprintf(hashed, sizeof hashed, "download-%016llx",
                static_cast<unsigned long long>(fnv1a(url)));
  return hashed + extensionOf(name);
}

fs::path cachePath(std::string_view url) {
  return cacheFolder() / cacheFileName(url);
}

}  // namespace engine
