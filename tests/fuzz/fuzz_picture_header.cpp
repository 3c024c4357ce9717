// Fuzz target: a downloaded picture anyone may serve. Its header is read without decoding; one
// small enough is decoded, and what comes out must be the size the header declared.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/image_decoder.h"
#include "engine/render/picture_header.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  (void)ready;
  std::string why;
  const auto header = engine::readPictureHeader(std::span(data, size), &why);
  if (!header) {
    fuzz::expect(!why.empty(), "a refused picture says why");
    return 0;
  }
  fuzz::expect(header->width > 0 && header->height > 0, "a read header has a size");
  // Small pictures only: the point is the bound, not the decoder's speed.
  const engine::PictureLimits small{256, 256 * 256};
  if (!engine::pictureTooLarge(*header, small).empty()) return 0;
  engine::ImageDecoder::Result r = engine::ImageDecoder::decodeEncoded(
      0, std::vector<uint8_t>(data, data + size), header->loader());
  if (r.surface) {
    fuzz::expect(r.surface->w == header->width && r.surface->h == header->height,
                 "a decoded picture is the size its header declared");
    SDL_FreeSurface(r.surface);
  }
  return 0;
}
