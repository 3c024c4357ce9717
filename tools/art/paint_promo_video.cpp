// Paints the promo clip of "Sky Archers" that the house server hands out: five seconds of
// birds crossing a summer sky, an arrow loosed at them and the title, written as an
// uncompressed 4:2:0 YUV4MPEG2 file the game plays without any codec.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/paint_birds.h"
#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

namespace kit = art::kit;
namespace pal = art::kit::palette;

constexpr int kWidth = 256;
constexpr int kHeight = 144;
constexpr int kFps = 12;
constexpr int kFrames = kFps * 5;

double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void scene(cairo_t* cr, int frame) {
  const double t = static_cast<double>(frame) / kFps;
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  kit::fillVertical(cr, 0, kHeight, kit::hex(0x58b4ff), kit::hex(0xcdeeff));
  cairo_new_path(cr);
  kit::circle(cr, 214, 30, 16);
  kit::setColor(cr, kit::hex(0xfff4c2));
  cairo_fill(cr);
  // Two rows of hills drifting at different speeds give the sky some depth.
  for (int row = 0; row < 2; ++row) {
    const double base = row == 0 ? 112 : 126, amp = row == 0 ? 8 : 5;
    const double phase = t * (row == 0 ? 0.2 : 0.5) + row;
    cairo_move_to(cr, 0, kHeight);
    for (int x = 0; x <= kWidth; x += 4)
      cairo_line_to(cr, x, base - amp * std::sin(x * 0.03 + phase));
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    kit::setColor(cr, row == 0 ? kit::hex(0x7cc95a) : pal::kGrass);
    cairo_fill_preserve(cr);
    kit::outline(cr, 2, kit::hex(0x2f6b2a, 0.6));
    cairo_new_path(cr);
  }
  // Birds cross from left to right, each at its own height and pace, flapping.
  const char* kinds[] = {"Red", "Blue", "Gold"};
  for (int i = 0; i < 3; ++i) {
    const double speed = 50 + 14 * i;
    const double x = std::fmod(-30 + speed * t + 70 * i, kWidth + 60) - 30;
    const double y = 30 + 22 * i + 5 * std::sin(t * 4 + i);
    art::birds::bird(cr, kinds[i], 1 + (frame / 2 + i) % 3, x, y, i == 2 ? 30 : 24);
  }
  // An arrow loosed from the bottom left between 1 s and 3 s, on a falling arc.
  if (t >= 1 && t < 3) {
    const double s = (t - 1) / 2;
    const double x = 10 + 240 * s, y = 120 - 150 * s + 110 * s * s;
    const double angle = std::atan2(-150 + 220 * s, 240);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    art::icons::arrow(cr, -18, 18, 0, 3, 2);
    cairo_restore(cr);
  }
  // The title grows in from 2.5 s and stays.
  const double grow = smooth((t - 2.5) / 0.8);
  if (grow > 0) {
    kit::label(cr, "SKY ARCHERS", kWidth / 2.0, 62, 12 + 16 * grow, pal::kGold, 3);
    if (t > 3.5) kit::label(cr, "On the store now", kWidth / 2.0, 88, 12, pal::kWhite, 2);
  }
}

std::uint8_t clampByte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// BT.601 limited range, chroma averaged over each 2 x 2 block.
void toI420(cairo_surface_t* surface, std::vector<std::uint8_t>& out) {
  cairo_surface_flush(surface);
  const unsigned char* px = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int cw = kWidth / 2, ch = kHeight / 2;
  out.assign(static_cast<size_t>(kWidth * kHeight + 2 * cw * ch), 0);
  auto rgb = [&](int x, int y, double& r, double& g, double& b) {
    const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(px + y * stride + x * 4);
    r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double r, g, b;
      rgb(x, y, r, g, b);
      out[y * kWidth + x] = clampByte(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    }
  std::uint8_t* u = out.data() + kWidth * kHeight;
  std::uint8_t* v = u + cw * ch;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      double sr = 0, sg = 0, sb = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          double r, g, b;
          rgb(2 * x + dx, 2 * y + dy, r, g, b);
          sr += r / 4, sg += g / 4, sb += b / 4;
        }
      u[y * cw + x] = clampByte(128 - 0.148 * sr - 0.291 * sg + 0.439 * sb);
      v[y * cw + x] = clampByte(128 + 0.439 * sr - 0.368 * sg - 0.071 * sb);
    }
}

bool writeClip(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) return false;
  const std::string header = "YUV4MPEG2 W" + std::to_string(kWidth) + " H" +
                             std::to_string(kHeight) + " F" + std::to_string(kFps) +
                             ":1 Ip A1:1 C420jpeg\n";
  bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  std::vector<std::uint8_t> planes;
  for (int frame = 0; ok && frame < kFrames; ++frame) {
    cairo_t* cr = cairo_create(surface);
    scene(cr, frame);
    cairo_destroy(cr);
    toI420(surface, planes);
    ok = std::fwrite("FRAME\n", 1, 6, f) == 6 &&
         std::fwrite(planes.data(), 1, planes.size(), f) == planes.size();
  }
  cairo_surface_destroy(surface);
  return std::fclose(f) == 0 && ok;
}

struct ClipRegistrar {
  ClipRegistrar() { art::allFiles().push_back({"Sprites/House/SkyArchersPromo.y4m", writeClip}); }
} clip;

}  // namespace
