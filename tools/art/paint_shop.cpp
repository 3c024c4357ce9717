// Paints the shop's and the bag's own pieces: the round information button and the crafting
// bench's glow.
#include <cmath>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace pal = art::kit::palette;
namespace icons = art::icons;

constexpr int kRound = 128;

// A round face with a lip, like the other round buttons, and a white "i".
void infoButton(cairo_t* cr, int w, int h) {
  icons::roundButton(cr, w, h, pal::kBlue);
  const double cx = w / 2.0, cy = h / 2.0 - h * 0.03;
  // The letter: a dot over a stem with a foot.
  const double s = w / 128.0;
  kit::circle(cr, cx, cy - 26 * s, 10 * s);
  kit::setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  kit::outline(cr, 4 * s);
  cairo_new_path(cr);
  kit::roundedRect(cr, cx - 9 * s, cy - 8 * s, 18 * s, 42 * s, 5 * s);
  kit::setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  kit::outline(cr, 4 * s);
  cairo_new_path(cr);
}

// Soft rings of light behind a gem being crafted.
void craftGlow(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0;
  kit::glow(cr, cx, cy, w * 0.48, kit::hex(0xfff2a8, 0.9));
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265 / 4;
    kit::sparkle(cr, cx + w * 0.32 * std::cos(a), cy + h * 0.32 * std::sin(a),
                 w * (i % 2 ? 0.05 : 0.08));
  }
}

art::Registrar shopArt([](art::SpriteList& out) {
  out.push_back({"Sprites\\UI\\ButtonInfo", kRound, kRound, infoButton});
  out.push_back({"Sprites\\UI\\CraftGlow", 384, 384, craftGlow});
});

}  // namespace
