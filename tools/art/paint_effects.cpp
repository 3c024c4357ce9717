// Paints the battle effects: element trails, freeze, vine, blood, explosions, pieces and labels.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;
// A trail is four times as long as it is high; the arrow end is at the right.
constexpr int kTrailW = 256, kTrailH = 64;
// Must stay above 1, because explosion() divides by this number minus one. Changing it also shifts
// the timing of the frames, since their progress is a share of the whole run.
constexpr int kExplosionFrames = 5;

// Cheap repeatable noise so splashes and particles look scattered but never change.
double wobble(int i, double seed) {
  // The same index and seed give the same result. Subtracting the floor keeps it from 0 up to 1
  // even when the sine is negative: -2.25 becomes 0.75.
  double v = std::sin(i * 12.9898 + seed * 78.233) * 43758.5453;
  return v - std::floor(v);
}

// A teardrop lying along x: thin at the left, round at the right where the arrow is.
void streak(cairo_t* cr, int w, double cy, double r) {
  // Only builds the path; the caller fills it. The tip sits 4 px from the left edge and the arc's
  // centre is r + 4 from the right, so the round end also stops 4 px short of the canvas edge.
  cairo_move_to(cr, 4, cy);
  cairo_curve_to(cr, w * 0.5, cy - r * 0.45, w * 0.75, cy - r, w - r - 4, cy - r);
  cairo_arc(cr, w - r - 4, cy, r, -kPi / 2, kPi / 2);
  cairo_curve_to(cr, w * 0.75, cy + r, w * 0.5, cy + r * 0.45, 4, cy);
  cairo_close_path(cr);
}

// Fills the current path and consumes it. Opacity climbs from nothing at the left to 80% of alpha
// at 0.7 of the width, then to full alpha: for 0.85 that is 0.68 at x = 179.
void fillAlongX(cairo_t* cr, int w, Color c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(p);
}

// Layers a wide coloured streak, a narrow pale one and then the element's own decoration. Thunder
// matches no branch in the particle loop and gets the bolt after it instead.
void trail(cairo_t* cr, int w, int h, const std::string& element) {
  Color hue = kit::elementColor(element);
  double cy = h / 2.0;
  streak(cr, w, cy, h * 0.34);
  fillAlongX(cr, w, hue, 0.85);
  streak(cr, w, cy, h * 0.14);
  fillAlongX(cr, w, kit::lighter(hue, 0.7), 0.95);
  // Element particles, growing towards the arrow.
  for (int i = 0; i < 6; ++i) {
    // Runs from 0.22 to 0.82 of the length, so on a 256 by 64 canvas particles sit between x = 56
    // and x = 210 while their base size s grows from 14.6 to 23.1 px.
    double t = 0.22 + i * 0.12;
    // The scatter stays within a quarter of the height on either side of the middle. Its seed is
    // the length of the name, so Metal, Earth and Light, with five letters apiece, share one
    // pattern.
    double x = w * t, y = cy + (wobble(i, element.size()) - 0.5) * h * 0.5;
    double s = h * (0.18 + 0.22 * t);
    Color fill = kit::lighter(hue, 0.25);
    if (element == "Fire") {
      // Odd particles are yellow and even ones take the lightened element colour.
      icons::emblem(cr, "Fire", x, y, s, i % 2 ? kit::hex(0xffd34a) : fill, 1.5);
    } else if (element == "Ice") {
      icons::emblem(cr, "Ice", x, y, s * 0.9, kit::hex(0xeafaff), 1.2);
    } else if (element == "Metal") {
      kit::sparkle(cr, x, y, s * 0.6, kit::hex(0xf2f6fa));
    } else if (element == "Nature") {
      icons::emblem(cr, "Nature", x, y, s * 0.8, fill, 1.5);
    } else if (element == "Earth") {
      kit::ellipse(cr, x, y, s * 0.3, s * 0.24);
      kit::shadeShape(cr, kit::hex(0x9a6a3e), 1.5);
    } else if (element == "Dark") {
      kit::glow(cr, x, y, s * 0.7, kit::withAlpha(kit::hex(0x3a0f66), 0.7));
    } else if (element == "Light") {
      kit::sparkle(cr, x, y, s * 0.7, kit::hex(0xfffbe0));
    }
  }
  if (element == "Thunder") {
    // A bolt crackling down the middle of the streak.
    cairo_move_to(cr, w * 0.15, cy);
    // Odd points lie 0.22 of the height above the middle and even ones as far below it, ending at
    // 0.95 of the width.
    for (int i = 1; i <= 8; ++i)
      cairo_line_to(cr, w * (0.15 + i * 0.1), cy + (i % 2 ? -1 : 1) * h * 0.22);
    // Mitred joins keep the corners of the zigzag sharp.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 7);
    kit::setColor(cr, kit::withAlpha(kit::hex(0x1b2a80), 0.8));
    // The path is kept for the second stroke; 3 px over 7 px leaves a 2 px dark edge on both
    // sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    kit::setColor(cr, kit::hex(0xf4f8ff));
    cairo_stroke(cr);
  }
}

void freeze(cairo_t* cr, int w, int h) {
  Color ice = kit::hex(0x8fe6ff);
  // Margin in pixels that leaves room for the outline inside the canvas.
  double m = 10;
  kit::polygon(cr, {{m + 20, m},
                    {w - m - 20, m},
                    {w - m, m + 24},
                    {w - m, h - m - 16},
                    {w - m - 16, h - m},
                    {m + 16, h - m},
                    {m, h - m - 16},
                    {m, m + 24}});
  kit::fillVertical(cr, m, h - m, kit::withAlpha(kit::lighter(ice, 0.4), 0.75),
                    kit::withAlpha(ice, 0.6));
  kit::outline(cr, 5, kit::hex(0x2b6f9a));
  cairo_new_path(cr);
  // Bevels: a bright top face and a shaded right side.
  kit::polygon(cr, {{m + 20, m}, {w - m - 20, m}, {w - m - 36, m + 28}, {m + 36, m + 28}});
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.5));
  cairo_fill(cr);
  kit::polygon(
      cr, {{w - m, m + 24}, {w - m, h - m - 16}, {w - m - 26, h - m - 34}, {w - m - 26, m + 40}});
  kit::setColor(cr, kit::withAlpha(kit::hex(0x3e9cc9), 0.35));
  cairo_fill(cr);
  // Cracks and glints.
  cairo_move_to(cr, w * 0.3, h * 0.2);
  cairo_line_to(cr, w * 0.42, h * 0.42);
  cairo_line_to(cr, w * 0.36, h * 0.6);
  // Goes back to the crack's second point to start a side branch. The three cracks form one path
  // and are painted by a single stroke.
  cairo_move_to(cr, w * 0.42, h * 0.42);
  cairo_line_to(cr, w * 0.6, h * 0.5);
  cairo_move_to(cr, w * 0.7, h * 0.7);
  cairo_line_to(cr, w * 0.62, h * 0.84);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.85));
  cairo_stroke(cr);
  // Two parallel slanted glints, 0.06 of the width apart: about 15 px at 256, which leaves a gap
  // between strokes 8 px wide.
  for (double x : {0.2, 0.26}) {
    cairo_move_to(cr, w * x, h * 0.36);
    cairo_line_to(cr, w * (x + 0.12), h * 0.22);
  }
  cairo_set_line_width(cr, 8);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.6));
  cairo_stroke(cr);
  kit::sparkle(cr, w * 0.76, h * 0.22, 18);
  kit::sparkle(cr, w * 0.24, h * 0.78, 12);
}

void vine(cairo_t* cr, int w, int h) {
  Color stem = kit::hex(0x3f8f2e), leaf = kit::hex(0x5cd14a);
  // Three stems curling up from the ground, crossing as they wrap.
  const double starts[] = {0.18, 0.5, 0.82};
  for (int i = 0; i < 3; ++i) {
    // The middle stem bends the opposite way to the outer two, which is what makes them cross.
    double x0 = w * starts[i], dir = i % 2 ? -1 : 1;
    cairo_move_to(cr, x0, h - 4);
    cairo_curve_to(cr, x0 + dir * w * 0.3, h * 0.7, x0 - dir * w * 0.25, h * 0.4,
                   x0 + dir * w * 0.1, h * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 20);
    kit::setColor(cr, pal::kOutline);
    // The same curve is stroked at 20, 12 and 4 px for outline, body and highlight, so the first
    // two strokes must preserve it. A stem is finished before the next begins, so later ones pass
    // in front.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 12);
    kit::setColor(cr, stem);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    kit::setColor(cr, kit::withAlpha(kit::lighter(stem, 0.5), 0.6));
    cairo_stroke(cr);
  }
  // Each row holds x and y as shares of the canvas, then a rotation in radians.
  const double leaves[][3] = {{0.3, 0.7, 0.6},   {0.12, 0.45, -0.8}, {0.62, 0.62, 0.4},
                              {0.45, 0.3, -0.3}, {0.86, 0.4, 0.9},   {0.7, 0.18, -0.6},
                              {0.24, 0.16, 0.2}};
  for (const auto& l : leaves) {
    cairo_save(cr);
    // Moving first and rotating second turns the leaf about its own centre. The save and restore
    // around it stop the transforms from adding up from leaf to leaf.
    cairo_translate(cr, w * l[0], h * l[1]);
    cairo_rotate(cr, l[2]);
    icons::emblem(cr, "Nature", 0, 0, h * 0.22, leaf, 3);
    cairo_restore(cr);
  }
  // Thorns.
  for (int i = 0; i < 6; ++i) {
    // The thorns step across from 0.15 to 0.85 of the width while their height cycles through 0.3,
    // 0.4 and 0.5, so they don't form a straight row.
    double x = w * (0.15 + 0.14 * i), y = h * (0.3 + 0.1 * (i % 3));
    kit::polygon(cr, {{x - 5, y + 4}, {x + 2, y - 12}, {x + 6, y + 4}});
    kit::shadeShape(cr, kit::hex(0xd9e8a0), 2);
  }
}

// Collects a core, a ring of lobes and some loose droplets as discs, then paints them in one
// discUnion call. The variant changes the lobe count and seeds the noise, so each number gives its
// own repeatable splash.
void blood(cairo_t* cr, int w, int h, int variant) {
  Color red = kit::hex(0xc0282d);
  double cx = w / 2.0, cy = h / 2.0;
  std::vector<kit::Disc> parts = {{cx, cy, w * 0.2}};
  int spikes = 7 + variant;
  for (int i = 0; i < spikes; ++i) {
    // Lobes are evenly spaced, then pushed on by less than 0.6 radians. Even the ten lobes of
    // variant 3 are 0.628 apart, so they keep their order round the core.
    double a = i * 2 * kPi / spikes + wobble(i, variant) * 0.6;
    // The index offsets pick different noise values, so a lobe's distance and radius don't simply
    // follow its angle.
    double d = w * (0.16 + 0.12 * wobble(i + 9, variant));
    parts.push_back(
        {cx + d * std::cos(a), cy + d * std::sin(a), w * (0.06 + 0.05 * wobble(i + 3, variant))});
  }
  for (int i = 0; i < 5; ++i) {
    double a = wobble(i + 20, variant) * 2 * kPi;
    // Droplets lie between 0.34 and 0.44 of the width from the centre. With their radius of 0.035
    // they reach at most 0.475, just inside the half width.
    double d = w * (0.34 + 0.1 * wobble(i + 30, variant));
    parts.push_back({cx + d * std::cos(a), cy + d * std::sin(a), w * 0.035});
  }
  kit::discUnion(cr, parts, kit::lighter(red, 0.1), kit::darker(red, 0.3), 3, kit::hex(0x4a0a10));
  kit::ellipse(cr, cx - w * 0.06, cy - h * 0.07, w * 0.07, h * 0.04);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.45));
  cairo_fill(cr);
}

// Fireball growing to a full burst, then smoke taking over and thinning out.
void explosion(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  // Frames count from 1, so the five give t = 0, 0.25, 0.5, 0.75 and 1.
  double t = (frame - 1) / static_cast<double>(kExplosionFrames - 1);
  // Growth stops once t reaches 0.625. At 256 px the sizes are about 31, 51, 72, 82 and 82.
  double size = w * (0.12 + 0.2 * std::min(1.0, t * 1.6));
  Color fire = kit::hex(0xff7a1c), core = kit::hex(0xfff3a0), smoke = kit::hex(0x6b6470);
  // Smoke starts after t = 0.35: the five frames get 0, 0, 0.23, 0.62 and 1. This one value drives
  // the glow, the puff colour and the core.
  double smokeShare = std::clamp((t - 0.35) / 0.65, 0.0, 1.0);
  double fade = frame == kExplosionFrames ? 0.55 : 1.0;
  // Painted opaque in a group and faded as one, so overlapping puffs don't show through.
  cairo_push_group(cr);
  kit::glow(cr, cx, cy, size * 1.6, kit::withAlpha(kit::hex(0xffc24a), 0.6 * (1 - smokeShare)));
  // Only the first two frames have the spiky flash. The puffs painted over it reach at most about
  // 1.13 times size, so its points at 1.25 still show.
  if (frame <= 2) {
    kit::star(cr, cx, cy, size * 1.25, size * 0.55, 10, 0.2 * frame);
    kit::setColor(cr, kit::withAlpha(core, 0.95));
    cairo_fill_preserve(cr);
    kit::outline(cr, 4, kit::hex(0xe2541c));
    cairo_new_path(cr);
  }
  std::vector<kit::Disc> puffs;
  int count = 8;
  for (int i = 0; i < count; ++i) {
    // The ring turns 0.3 radians per frame, and the noise seeded with the frame reshapes the puffs
    // as it goes.
    double a = i * 2 * kPi / count + frame * 0.3;
    double d = size * (0.55 + 0.25 * t);
    // Puffs rise as t grows, by up to 0.06 of the height, or about 15 px in the last frame.
    puffs.push_back({cx + d * std::cos(a), cy + d * std::sin(a) - t * h * 0.06,
                     size * (0.42 + 0.1 * wobble(i, frame))});
  }
  // This disc plugs the hole in the middle of the ring.
  puffs.push_back({cx, cy - t * h * 0.04, size * 0.7});
  Color outer = kit::mix(fire, smoke, smokeShare);
  kit::discUnion(cr, puffs, kit::lighter(outer, 0.2), kit::darker(outer, 0.25), 4,
                 kit::darker(outer, 0.6));
  // The hot core shrinks as smoke takes over and is gone in the last frame, where smokeShare is 1.
  if (smokeShare < 1) {
    kit::discUnion(cr, {{cx, cy, size * 0.55 * (1 - smokeShare * 0.7)}}, core, kit::hex(0xffb43a),
                   0);
  }
  // Embers flying out.
  for (int i = 0; i < 7; ++i) {
    // The seeds leave out the frame number, so an ember keeps its direction and moves outwards
    // from one frame to the next.
    double a = wobble(i, 5) * 2 * kPi;
    double d = size * (0.9 + 0.7 * t) + wobble(i, 6) * 20;
    double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
    // An ember has a radius of at most 7 px plus its outline, so dropping those centred within 8
    // px of an edge avoids cut-off dots.
    if (x < 8 || x > w - 8 || y < 8 || y > h - 8) continue;
    kit::circle(cr, x, y, 4 + 3 * (1 - t));
    kit::setColor(cr, kit::hex(0xffd24a));
    cairo_fill_preserve(cr);
    kit::outline(cr, 1.5, kit::hex(0xa0380c));
    cairo_new_path(cr);
  }
  // Ends the group opened above and makes it the source; the two calls must stay paired.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, fade);
}

void pill(cairo_t* cr, int w, int h, Color c) {
  // A corner radius of half the inner height makes the ends semicircles: on a 192 by 72 label, 32
  // px for a shape 64 px high.
  kit::roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
  kit::fillVertical(cr, 4, h - 4, kit::withAlpha(kit::lighter(c, 0.1), 0.92),
                    kit::withAlpha(kit::darker(c, 0.3), 0.92));
  kit::outline(cr, 3, kit::withAlpha(kit::lighter(c, 0.6), 0.9));
  kit::outline(cr, 1.5);
  cairo_new_path(cr);
}

// Here size is the outer diameter. The discs must go from large to small, at 0.5, 0.35 and 0.2 of
// it, because each covers the middle of the one before.
void targetMark(cairo_t* cr, double cx, double cy, double size) {
  const Color rings[] = {kit::hex(0xf4f1e8), pal::kRed, kit::hex(0xf4f1e8)};
  for (int i = 0; i < 3; ++i) {
    kit::circle(cr, cx, cy, size * (0.5 - i * 0.15));
    kit::setColor(cr, rings[i]);
    cairo_fill_preserve(cr);
    kit::outline(cr, 3);
    cairo_new_path(cr);
  }
  kit::circle(cr, cx, cy, size * 0.07);
  kit::setColor(cr, pal::kRed);
  cairo_fill(cr);
}

void headshot(cairo_t* cr, int w, int h) {
  // A jagged burst squashed to the badge's shape, the word across it.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // Stretches a star of radius 1 to an ellipse that stops 6 px from the canvas edges: 186 by 58 on
  // the 384 by 128 badge.
  cairo_scale(cr, w / 2.0 - 6, h / 2.0 - 6);
  kit::star(cr, 0, 0, 1.0, 0.78, 18);
  // Cairo stores path points already transformed, so the star keeps its stretched shape. Restoring
  // before the outline keeps the line equally thick all round.
  cairo_restore(cr);
  kit::fillVertical(cr, 0, h, kit::hex(0xffd13a), kit::hex(0xff6a1c));
  kit::outline(cr, 5);
  cairo_new_path(cr);
  targetMark(cr, w * 0.15, h / 2.0, h * 0.46);
  kit::label(cr, "HEADSHOT!", w * 0.58, h / 2.0, h * 0.28, pal::kWhite, 4);
}

void shieldBubble(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.46;
  kit::circle(cr, cx, cy, r);
  kit::fillRadial(cr, cx, cy, r, kit::withAlpha(kit::hex(0x8fd0ff), 0.08),
                  kit::withAlpha(kit::hex(0x4fa8ff), 0.55));
  kit::outline(cr, 4, kit::withAlpha(kit::hex(0x2a62c9), 0.9));
  cairo_new_path(cr);
  // Hexagon cells faintly across the bubble.
  cairo_save(cr);
  kit::circle(cr, cx, cy, r - 3);
  // Keeps the cells inside the rim. Clipping also consumes the circle, so it isn't stroked along
  // with the hexagons.
  cairo_clip(cr);
  double cell = w * 0.1;
  for (int row = -6; row <= 6; ++row)
    for (int col = -6; col <= 6; ++col) {
      // Columns are 1.5 cells apart and rows about the square root of 3, with odd columns moved
      // down half a row so the hexagons interlock. For negative odd columns the remainder is -1,
      // which still counts as true.
      double x = cx + col * cell * 1.5, y = cy + row * cell * 1.732 + (col % 2 ? cell * 0.866 : 0);
      kit::regularPolygon(cr, x, y, cell, 6, kPi / 6);
    }
  cairo_set_line_width(cr, 1.5);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.3));
  cairo_stroke(cr);
  // Lifts the clip before the highlight is painted.
  cairo_restore(cr);
  kit::ellipse(cr, cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.14);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.6));
  cairo_fill(cr);
}

void smokePuff(cairo_t* cr, int w, int h) {
  Color smoke = kit::hex(0xd9d6de);
  // The discs overlap to form one cloud: the first two centres are about 33 px apart at 128 px,
  // with radii of 31 and 36.
  kit::discUnion(cr,
                 {{w * 0.36, h * 0.58, w * 0.24},
                  {w * 0.58, h * 0.44, w * 0.28},
                  {w * 0.66, h * 0.64, w * 0.2}},
                 kit::withAlpha(kit::lighter(smoke, 0.3), 0.9), kit::withAlpha(smoke, 0.85), 3,
                 kit::withAlpha(kit::hex(0x6b6470), 0.8));
}

void healBurst(cairo_t* cr, int w, int h) {
  // The glow goes down first so the plus and the sparkles stay crisp on top.
  kit::glow(cr, w / 2.0, h / 2.0, w * 0.48, kit::withAlpha(kit::hex(0x9dff8a), 0.7));
  kit::plusSign(cr, w / 2.0, h / 2.0, w * 0.3, w * 0.1);
  kit::shadeShape(cr, pal::kGreen, 4);
  kit::sparkle(cr, w * 0.78, h * 0.24, w * 0.1);
  kit::sparkle(cr, w * 0.2, h * 0.74, w * 0.08);
}

using Painter = std::function<void(cairo_t*, int, int)>;

// As a namespace-scope object this is built during static initialization, without a call from
// here. The language doesn't fix its order relative to the registrars in the other paint sources,
// so the entries shouldn't depend on it.
art::Registrar reg([](art::SpriteList& out) {
  // Prefixes the sprite folder and takes a std::function, which lets an entry carry captured
  // values such as an element or frame number.
  auto add = [&out](const std::string& name, int w, int h, Painter p) {
    out.push_back({"Sprites\\Effect\\" + name, w, h, std::move(p)});
  };
  for (std::string_view e : kit::kElements) {
    // An owned copy, captured by value below, so the painter doesn't refer to this loop's
    // variables when it runs later.
    std::string element(e);
    add("Trail_" + element, kTrailW, kTrailH,
        [element](cairo_t* cr, int w, int h) { trail(cr, w, h, element); });
  }
  add("Freeze", 256, 256, freeze);
  add("Vine", 256, 192, vine);
  for (int v = 1; v <= 3; ++v)
    add("Blood" + std::to_string(v), 128, 128,
        [v](cairo_t* cr, int w, int h) { blood(cr, w, h, v); });
  // Passes the same number that goes into the name, counted from 1 as explosion() expects.
  for (int f = 1; f <= kExplosionFrames; ++f)
    add("Explosion_" + std::to_string(f), 256, 256,
        [f](cairo_t* cr, int w, int h) { explosion(cr, w, h, f); });
  add("CoinPiece", 64, 64,
      [](cairo_t* cr, int w, int h) { icons::coin(cr, w / 2.0, h / 2.0, w * 0.42); });
  add("DiamondPiece", 64, 64,
      [](cairo_t* cr, int w, int h) { icons::diamond(cr, w / 2.0, h * 0.54, w * 0.42); });
  // Both labels are blank pills that differ only in colour.
  add("DamageLabel", 192, 72,
      [](cairo_t* cr, int w, int h) { pill(cr, w, h, kit::hex(0xb3202a)); });
  add("HealLabel", 192, 72, [](cairo_t* cr, int w, int h) { pill(cr, w, h, kit::hex(0x2f9e3a)); });
  add("Headshot", 384, 128, headshot);
  add("ShieldBubble", 256, 256, shieldBubble);
  add("Smoke", 128, 128, smokePuff);
  add("Spark", 64, 64, [](cairo_t* cr, int w, int h) {
    kit::sparkle(cr, w / 2.0, h / 2.0, w * 0.46, kit::hex(0xfff6c8));
  });
  add("Heal", 128, 128, healBurst);
});

}  // namespace
