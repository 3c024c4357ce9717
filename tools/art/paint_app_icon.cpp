// Paints the desktop icon: a drawn bow with an arrow nocked, on a rounded sky tile.
#include <cmath>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;

void appIcon(cairo_t* cr, int w, int h) {
  const double s = std::min(w, h);
  const double m = s * 0.04, r = s * 0.2;
  kit::roundedRect(cr, m, m + s * 0.02, w - 2 * m, h - 2 * m, r);
  kit::setColor(cr, kit::withAlpha(pal::kShadow, 0.5));
  cairo_fill(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - s * 0.02, r);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  kit::fillVertical(cr, m, h - m, kit::hex(0x8fd3ff), pal::kBlue);
  cairo_new_path(cr);
  // A grass hill so the tile reads as the game's world even at 32 pixels.
  kit::ellipse(cr, w * 0.5, h * 1.05, w * 0.75, h * 0.3);
  kit::fillVertical(cr, h * 0.75, h, pal::kGrass, kit::darker(pal::kGrass, 0.3));
  cairo_new_path(cr);
  cairo_restore(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - s * 0.02, r);
  kit::outline(cr, s * 0.035);

  // The bow, drawn back, seen side on with its string pulled to the left.
  const double cx = w * 0.6, cy = h * 0.48, bowR = s * 0.34;
  const double a0 = -kPi * 0.42, a1 = kPi * 0.42;
  const double arcX = cx - bowR * 0.55;
  const double tipX = arcX + bowR * std::cos(a0), topY = cy + bowR * std::sin(a0),
               botY = cy + bowR * std::sin(a1);
  const double pullX = w * 0.24;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, tipX, topY);
  cairo_line_to(cr, pullX, cy);
  cairo_line_to(cr, tipX, botY);
  cairo_set_line_width(cr, s * 0.035);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.015);
  kit::setColor(cr, pal::kWhite);
  cairo_stroke(cr);

  cairo_new_sub_path(cr);
  cairo_arc(cr, arcX, cy, bowR, a0, a1);
  cairo_set_line_width(cr, s * 0.11);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.065);
  kit::setColor(cr, kit::hex(0x9a5b2c));
  cairo_stroke(cr);

  icons::arrow(cr, pullX - s * 0.04, w * 0.9, cy, s * 0.05, 3);
}

art::Registrar reg([](art::SpriteList& out) {
  out.push_back({"Sprites\\App\\Icon", 256, 256, appIcon});
});

}  // namespace
