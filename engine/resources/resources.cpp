// Resource lookup by game path.
#include "engine/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/resources/resource_folders.h"

namespace engine {

namespace {
// Turns game paths into files and reads them whole. A path is first made relative and checked,
// then joined to a folder and tried with each extension in turn. Loading a text resource logs its
// failures, while the lookup and reading steps just return nullopt.
std::filesystem::path fromEnv(const char* var, const std::filesystem::path& fallback) {
  const char* v = std::getenv(var);
  return (v && *v) ? std::filesystem::path(v) : fallback;
}
}  // namespace

// The folders are looked up once: every sprite and sound asks for them.
std::filesystem::path dataFolder() {
  static const std::filesystem::path found =
      locateResourceFolder(executableFolder(), "data", BOWRIDER_DATA_DIR);
  // Only the located folder is cached; the variable is read on every call, and an empty one counts
  // as unset.
  return fromEnv("BOWRIDER_DATA", found);
}
std::filesystem::path assetFolder() {
  static const std::filesystem::path found =
      locateResourceFolder(executableFolder(), "assets", BOWRIDER_ASSET_DIR);
  return fromEnv("BOWRIDER_ASSETS", found);
}

std::optional<std::filesystem::path> resourceRelative(std::string_view gamePath) {
  std::string p(gamePath);
  // On Linux a backslash is an ordinary filename character, so unconverted paths would name a
  // single file.
  for (char& c : p)
    if (c == '\\') c = '/';
  std::filesystem::path rel(p);
  if (p.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Whole components are compared: "a/../b" is refused although it stays inside the folder, while
  // "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return rel;
}

std::optional<std::filesystem::path> findResource(
    const std::filesystem::path& folder, std::string_view gamePath,
    std::initializer_list<std::string_view> extensions) {
  auto rel = resourceRelative(gamePath);
  if (!rel) return std::nullopt;
  for (std::string_view ext : extensions) {
    std::filesystem::path candidate = folder / *rel;
    // Appending keeps dots already in the name: "Map.v2" with ".json" becomes "Map.v2.json", where
    // replace_extension would drop ".v2".
    candidate += std::string(ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  // A folder opens as a stream on Linux and reads as empty text; it is not a file.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Copying an empty file sets failbit on `text`, not badbit on `in`, so it still yields an empty
  // string.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::optional<std::string> loadTextResource(std::string_view gamePath) {
  // Order decides between files sharing a name: ".json" wins over ".txt", and the bare path comes
  // last.
  auto file = findResource(dataFolder(), gamePath, {".json", ".txt", ""});
  if (!file) {
    logError("RESOURCE", "text resource '" + std::string(gamePath) + "' not found under " +
                             dataFolder().string());
    return std::nullopt;
  }
  auto text = readFile(*file);
  if (!text) logError("RESOURCE", "cannot read " + file->string());
  return text;
}

}  // namespace engine
