// Paints the four reward chests, closed and open; each has its own material and colour.
#include <string>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

// Paints a reward chest in layers, back to front, on a square canvas, with later shapes hiding the
// seams and lower edges of earlier ones. The registrar at the end adds a closed and an open job
// for each kind from 1 to 4, and the painters turn the kind into a look that the shared body, rim
// and lock helpers use. Positions are fractions of the canvas, while pen widths, corner radii and
// the strap overhang are fixed numbers that do not follow a change of size.
constexpr int kChestSize = 256;

// Filled by position in lookOf, so the field order matters: swapping two of the flags would still
// compile and change the wrong chest.
struct ChestLook {
  Color body;   // wood or lacquer
  Color band;   // metal straps
  Color plate;  // lock plate
  bool planks;  // plank lines on the wood
  bool jewels;  // gems set in the lid
  bool glow;    // a halo round the legendary chest
};

ChestLook lookOf(int kind) {
  switch (kind) {
    case 1:
      return {kit::hex(0xb0713a), kit::hex(0x7d8794), kit::hex(0xaab4c0), true, false, false};
    case 2:
      return {kit::hex(0x3f7fc4), kit::hex(0xd5dde6), kit::hex(0xe6ecf2), false, false, false};
    case 3:
      return {kit::hex(0xc6303a), pal::kGold, kit::hex(0xffe27a), false, false, false};
    // Kind 4 lands here, as would any number outside 1 to 3.
    default:
      return {kit::hex(0x6b34b8), pal::kGold, kit::hex(0xffe27a), false, true, true};
  }
}

void lidPath(cairo_t* cr, int w, int h) {
  cairo_move_to(cr, w * 0.1, h * 0.52);
  cairo_line_to(cr, w * 0.1, h * 0.36);
  cairo_curve_to(cr, w * 0.1, h * 0.15, w * 0.9, h * 0.15, w * 0.9, h * 0.36);
  cairo_line_to(cr, w * 0.9, h * 0.52);
  cairo_close_path(cr);
}

// Straps and plank lines, clipped to whatever path is current.
void strapsOver(cairo_t* cr, int w, int h, const ChestLook& look, double y0, double y1) {
  cairo_save(cr);
  // Clipping consumes the caller's path, so callers rebuild it before outlining. The save and
  // restore pair keeps the clip from reaching later shapes.
  cairo_clip(cr);
  if (look.planks) {
    // Lines fall at each third of the span. For the body at 256 pixels, y0 is 128 and y1 about
    // 225.3, giving lines near 160.4 and 192.9; the 4 pixel margin stops rounding from adding a
    // third on the bottom edge.
    for (double f = y0 + (y1 - y0) / 3; f < y1 - 4; f += (y1 - y0) / 3) {
      cairo_move_to(cr, 0, f);
      cairo_line_to(cr, w, f);
    }
    cairo_set_line_width(cr, 3);
    kit::setColor(cr, kit::darker(look.body, 0.45));
    cairo_stroke(cr);
  }
  for (double x : {0.26, 0.74}) {
    // The strap overshoots the span by 4 pixels at both ends, so that the clip cuts it off at the
    // shape's edge.
    cairo_rectangle(cr, w * x - w * 0.04, y0 - 4, w * 0.08, y1 - y0 + 8);
    kit::shadeShape(cr, look.band, 4);
  }
  cairo_restore(cr);
  (void)h;
}

void body(cairo_t* cr, int w, int h, const ChestLook& look) {
  double y0 = h * 0.5, y1 = h * 0.88;
  kit::roundedRect(cr, w * 0.12, y0, w * 0.76, y1 - y0, 12);
  kit::shadeShape(cr, look.body, 5);
  kit::roundedRect(cr, w * 0.12, y0, w * 0.76, y1 - y0, 12);
  strapsOver(cr, w, h, look, y0, y1);
  // The straps cover the inner half of the first outline, so the edge is stroked again on a fresh
  // path.
  kit::roundedRect(cr, w * 0.12, y0, w * 0.76, y1 - y0, 12);
  kit::outline(cr, 5);
  cairo_new_path(cr);
}

void rim(cairo_t* cr, int w, int h, const ChestLook& look) {
  kit::roundedRect(cr, w * 0.08, h * 0.47, w * 0.84, h * 0.07, 6);
  kit::shadeShape(cr, look.band, 5);
}

void lockPlate(cairo_t* cr, int w, int h, const ChestLook& look, bool open) {
  // An open chest has its plate lower, from 0.53h to 0.70h instead of 0.47h to 0.64h.
  double pw = w * 0.16, ph = h * 0.17, x = w / 2.0 - pw / 2, y = h * (open ? 0.53 : 0.47);
  kit::roundedRect(cr, x, y, pw, ph, 8);
  kit::shadeShape(cr, look.plate, 4);
  kit::circle(cr, w / 2.0, y + ph * 0.4, pw * 0.13);
  kit::polygon(cr, {{w / 2.0 - pw * 0.07, y + ph * 0.45},
                    {w / 2.0 + pw * 0.07, y + ph * 0.45},
                    {w / 2.0 + pw * 0.1, y + ph * 0.78},
                    {w / 2.0 - pw * 0.1, y + ph * 0.78}});
  kit::setColor(cr, pal::kOutline);
  cairo_fill(cr);
}

void jewels(cairo_t* cr, int w, int h) {
  icons::gem(cr, "Dark", 2, w * 0.5, h * 0.3, w * 0.07);
  icons::gem(cr, "Fire", 1, w * 0.33, h * 0.34, w * 0.045);
  icons::gem(cr, "Ice", 1, w * 0.67, h * 0.34, w * 0.045);
}

void closedChest(cairo_t* cr, int w, int h, int kind) {
  ChestLook look = lookOf(kind);
  if (look.glow) kit::glow(cr, w / 2.0, h * 0.55, w * 0.5, kit::withAlpha(kit::hex(0xd9a6ff), 0.7));
  kit::dropShadow(cr, w / 2.0, h * 0.9, w * 0.42, h * 0.06, 0.4);
  body(cr, w, h, look);
  lidPath(cr, w, h);
  kit::shadeShape(cr, kit::lighter(look.body, 0.08), 5);
  lidPath(cr, w, h);
  // The span starts at 0.18h because the curve peaks near 0.20h, short of its control points at
  // 0.15h.
  strapsOver(cr, w, h, look, h * 0.18, h * 0.52);
  lidPath(cr, w, h);
  kit::outline(cr, 5);
  cairo_new_path(cr);
  // Covers the overlap where the lid ends at 0.52h and the body begins at 0.5h.
  rim(cr, w, h, look);
  lockPlate(cr, w, h, look, false);
  if (look.jewels) jewels(cr, w, h);
  if (kind >= 3) kit::sparkle(cr, w * 0.8, h * 0.22, w * 0.07);
}

// What spills over the rim: coins for all, gems from the second chest on.
void treasure(cairo_t* cr, int w, int h, int kind) {
  // Centres as fractions of the canvas. The rim, painted later from 0.47h down, hides the lower
  // part of the pile.
  const double coins[][2] = {{0.3, 0.47}, {0.42, 0.44}, {0.56, 0.45}, {0.7, 0.47}, {0.5, 0.49}};
  for (const auto& c : coins) icons::coin(cr, w * c[0], h * c[1], w * 0.07);
  if (kind >= 2) icons::diamond(cr, w * 0.38, h * 0.4, w * 0.06);
  if (kind >= 3) icons::gem(cr, "Nature", 2, w * 0.62, h * 0.39, w * 0.06);
  if (kind >= 4) icons::gem(cr, "Light", 3, w * 0.5, h * 0.36, w * 0.07);
}

void openChest(cairo_t* cr, int w, int h, int kind) {
  ChestLook look = lookOf(kind);
  if (look.glow) kit::glow(cr, w / 2.0, h * 0.5, w * 0.5, kit::withAlpha(kit::hex(0xd9a6ff), 0.7));
  kit::dropShadow(cr, w / 2.0, h * 0.9, w * 0.42, h * 0.06, 0.4);
  // The lid thrown back: its inside faces us above the box.
  kit::polygon(
      cr, {{w * 0.1, h * 0.5}, {w * 0.16, h * 0.14}, {w * 0.84, h * 0.14}, {w * 0.9, h * 0.5}});
  kit::shadeShape(cr, kit::darker(look.body, 0.35), 5);
  for (double x : {0.27, 0.73}) {
    // The straps narrow from 0.08w at the hinge to 0.06w at the top, following the lid's own
    // taper.
    kit::polygon(cr, {{w * (x - 0.04), h * 0.5},
                      {w * (x - 0.03), h * 0.14},
                      {w * (x + 0.03), h * 0.14},
                      {w * (x + 0.04), h * 0.5}});
    kit::shadeShape(cr, kit::darker(look.band, 0.2), 4);
  }
  // Light pouring out of the box.
  kit::glow(cr, w / 2.0, h * 0.46, w * 0.42, kit::withAlpha(kit::hex(0xfff1a0), 0.9));
  // The dark mouth starts at 0.44h, so a strip of it stays visible above the rim.
  kit::roundedRect(cr, w * 0.12, h * 0.44, w * 0.76, h * 0.1, 8);
  kit::setColor(cr, kit::darker(look.body, 0.6));
  cairo_fill(cr);
  treasure(cr, w, h, kind);
  // Must follow the treasure, so that the front wall and rim make the coins look as if they sit
  // inside.
  body(cr, w, h, look);
  rim(cr, w, h, look);
  lockPlate(cr, w, h, look, true);
  kit::sparkle(cr, w * 0.24, h * 0.3, w * 0.06);
  kit::sparkle(cr, w * 0.78, h * 0.36, w * 0.05);
}

art::Registrar reg([](art::SpriteList& out) {
  for (int kind = 1; kind <= 4; ++kind) {
    std::string name = "Sprites\\Chest\\Chest" + std::to_string(kind);
    // The painter captures kind by value because it can run after the loop variable is gone.
    out.push_back({name, kChestSize, kChestSize,
                   [kind](cairo_t* cr, int w, int h) { closedChest(cr, w, h, kind); }});
    out.push_back({name + "_Open", kChestSize, kChestSize,
                   [kind](cairo_t* cr, int w, int h) { openChest(cr, w, h, kind); }});
  }
});

}  // namespace
