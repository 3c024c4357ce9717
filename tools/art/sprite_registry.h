// The list of every sprite the art tool paints: each painter file registers its own.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

/// One PNG: its game resource path ("Sprites\UI\PanelGray"), pixel size, and the painter
/// that fills a transparent w x h surface.
struct SpriteJob {
  std::string path;
  int width = 0;
  int height = 0;
  std::function<void(cairo_t*, int width, int height)> paint;
};

using SpriteList = std::vector<SpriteJob>;

/// Every registered job, in registration order.
SpriteList& allSprites();

/// Where one sprite goes inside a layered picture, in the picture's pixels.
struct SpriteLayer {
  std::string sprite;
  int x = 0, y = 0, width = 0, height = 0;
};

/// A picture made of painted sprites, written as <path>.layers.json: a screen-sized gradient
/// stored small and stretched, with its details on top at their own size.
struct LayeredJob {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<SpriteLayer> layers;  // bottom first
};

/// Every registered layered picture; listed after the sprites.
std::vector<LayeredJob>& allLayered();

/// A painted file that is not a picture (the promo clip): `write` makes `path` (relative to
/// the output folder, '/'-separated) and says whether it could.
struct FileJob {
  std::string path;
  std::function<bool(const std::filesystem::path& file)> write;
};

/// Every registered file; written after the sprites.
std::vector<FileJob>& allFiles();

/// A painter file declares `static art::Registrar reg([](art::SpriteList& out) {...});`.
struct Registrar {
  explicit Registrar(void (*add)(SpriteList&)) { add(allSprites()); }
};

}  // namespace art
