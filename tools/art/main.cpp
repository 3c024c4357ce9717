// The art tool: paints every registered sprite into <out>/<resource path>.png.
#include <cairo.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/art/sprite_registry.h"

namespace art {

// A local static is built on the first call, so a static initialiser in another file can append to
// the list before main starts, whatever order the files are initialised in.
SpriteList& allSprites() {
  static SpriteList list;
  return list;
}

std::vector<LayeredJob>& allLayered() {
  static std::vector<LayeredJob> list;
  return list;
}

std::vector<FileJob>& allFiles() {
  static std::vector<FileJob> list;
  return list;
}

}  // namespace art

namespace {

std::filesystem::path fileFor(const std::filesystem::path& out, const std::string& resource,
                              const char* suffix = ".png") {
  std::string rel = resource;
  for (char& c : rel)
    if (c == '\\') c = '/';
  return out / (rel + suffix);
}

// Shared by writeLayers and sprites.json, so both describe a picture's layers alike and in the
// order of job.layers.
nlohmann::json layersJson(const art::LayeredJob& job) {
  nlohmann::json layers = nlohmann::json::array();
  for (const art::SpriteLayer& l : job.layers)
    layers.push_back(
        {{"sprite", l.sprite}, {"x", l.x}, {"y", l.y}, {"width", l.width}, {"height", l.height}});
  return layers;
}

bool writeLayers(const art::LayeredJob& job, const std::filesystem::path& file) {
  nlohmann::json doc = {{"width", job.width}, {"height", job.height}, {"layers", layersJson(job)}};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::FILE* f = std::fopen(file.string().c_str(), "w");
  if (!f) return false;
  std::string text = doc.dump(1);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so the file is closed even after a short write; it also flushes, so a full
  // disk may show up only here.
  return std::fclose(f) == 0 && ok;
}

bool paintOne(const art::SpriteJob& job, const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
  cairo_t* cr = cairo_create(surface);
  job.paint(cr, job.width, job.height);
  // The context is released before the surface is written. cairo returns error objects rather than
  // null, so a failed surface creation comes out as a bad status from the PNG write.
  cairo_destroy(cr);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  bool ok = cairo_surface_write_to_png(surface, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bowrider_art OUTPUT_FOLDER\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  // The tool owns Sprites/ under the output: clear it so renamed sprites leave no stale files.
  std::error_code cleared;
  // The error_code form reports instead of throwing, and a missing folder, as on a first run, is
  // no error. Files that jobs write outside Sprites/ stay.
  std::filesystem::remove_all(out / "Sprites", cleared);
  std::set<std::string> seen;
  // A failed job is counted and the run goes on, so one run reports each bad job; the exit code is
  // then 1, against 2 for wrong usage.
  int failed = 0;
  for (const art::SpriteJob& job : art::allSprites()) {
    if (!seen.insert(job.path).second) {
      std::fprintf(stderr, "ART: sprite '%s' is registered twice\n", job.path.c_str());
      ++failed;
      continue;
    }
    if (job.width <= 0 || job.height <= 0 || !paintOne(job, fileFor(out, job.path))) {
      std::fprintf(stderr, "ART: cannot paint '%s'\n", job.path.c_str());
      ++failed;
    }
  }
  for (const art::LayeredJob& job : art::allLayered()) {
    // Looked up before the picture's own path is added, so it cannot count itself as a layer. The
    // sprite loop has to run first, because it fills seen with the paths that layers refer to.
    bool layersPainted =
        std::all_of(job.layers.begin(), job.layers.end(),
                    [&](const art::SpriteLayer& l) { return seen.count(l.sprite); });
    // The tests short-circuit, so nothing is written unless the path is new, the layers are known
    // and both sizes are positive.
    if (!seen.insert(job.path).second || !layersPainted || job.width <= 0 || job.height <= 0 ||
        !writeLayers(job, fileFor(out, job.path, ".layers.json"))) {
      std::fprintf(stderr, "ART: cannot write layered picture '%s'\n", job.path.c_str());
      ++failed;
    }
  }
  for (const art::FileJob& job : art::allFiles()) {
    // The path is used as given, without the slash conversion and suffix of fileFor.
    const std::filesystem::path file = out / job.path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!job.write(file)) {
      std::fprintf(stderr, "ART: cannot write '%s'\n", job.path.c_str());
      ++failed;
    }
  }
  // The list of painted paths lets tests and the gallery walk every sprite.
  std::FILE* index = std::fopen((out / "sprites.txt").string().c_str(), "w");
  if (index) {
    for (const art::SpriteJob& job : art::allSprites())
      std::fprintf(index, "%s\n", job.path.c_str());
    for (const art::LayeredJob& job : art::allLayered())
      std::fprintf(index, "%s\n", job.path.c_str());
    std::fclose(index);
  }
  // The same list with each sprite's registered size, so tests can check what was written.
  nlohmann::json sizes = nlohmann::json::array();
  for (const art::SpriteJob& job : art::allSprites())
    sizes.push_back({{"path", job.path}, {"width", job.width}, {"height", job.height}});
  // Only layered entries carry a layers key, which tells the two kinds apart in the file.
  for (const art::LayeredJob& job : art::allLayered())
    sizes.push_back({{"path", job.path},
                     {"width", job.width},
                     {"height", job.height},
                     {"layers", layersJson(job)}});
  if (std::FILE* f = std::fopen((out / "sprites.json").string().c_str(), "w")) {
    std::string text = sizes.dump(1);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::printf("art: %zu sprites painted into %s\n", seen.size(), out.string().c_str());
  return failed ? 1 : 0;
}
