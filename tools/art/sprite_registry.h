// The list of every sprite the art tool paints: each painter file registers its own.
#pragma once

#include <cairo.h>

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

/// A painter file declares `static art::Registrar reg([](art::SpriteList& out) {...});`.
struct Registrar {
  explicit Registrar(void (*add)(SpriteList&)) { add(allSprites()); }
};

}  // namespace art
