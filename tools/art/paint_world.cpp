// Paints the battlefield and the bird-hunt sky: skies, hills, clouds, ground, props and obstacles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace pal = art::kit::palette;

// Paints scenery with cairo and registers it as sprite jobs when the static registrar at the end
// is constructed. The painters take a surface size and place most shapes as fractions of it, so
// one function can serve several sizes and colour sets. Props, clouds and ground tiles go straight
// into the sprite list. Skies and hill strips go through addSky and addStrip, which split one
// picture into smaller sprites and also record in the layered list how to put them back together.
// Strips are painted once during registration to measure their rows, while the stored painters run
// later and so hold their values by copy.
constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenW = 1920, kScreenH = 1080;

using Blob = kit::Disc;

// A ridge line y(x) that repeats exactly every `w` pixels, so hill strips tile sideways.
double ridge(double x, double w, double base, double amp, int seed) {
  // One turn of t spans w pixels, and the whole-number factors 2, 5 and 9 below make each wave
  // close exactly there. A fractional factor would leave a step at the seam.
  double t = x / w * 2 * kPi;
  // The weights add up to 0.98, so the ridge stays inside base - amp and base + amp. With base 243
  // and amp 118.8 it runs between about 126.6 and 359.4. Cairo's y grows downward, so a positive
  // sum is a hilltop.
  return base - amp * (0.6 * std::sin(2 * t + seed) + 0.32 * std::sin(5 * t + seed * 2.1) +
                       0.06 * std::sin(9 * t + seed * 0.7));
}

// Traces the ridge twice: first as a closed silhouette that is filled and outlined, then as an
// open line for the rim light. Both passes use the same arguments to ridge(), so the rim follows
// the hill.
void hillBand(cairo_t* cr, int w, int h, double base, double amp, int seed, Color top, Color bottom,
              double outlineW) {
  // The shape starts and ends 10 pixels beyond the sides and the bottom, which keeps those three
  // edges of the outline off the surface. Otherwise a dark vertical line would show at each tile
  // seam.
  cairo_move_to(cr, -10, h + 10);
  // The curve is sampled every 6 pixels. At a width of 1920, a multiple of 6, the samples fall at
  // the same offsets in the next tile, so the straight segments wrap as exactly as the curve.
  for (int x = -10; x <= w + 10; x += 6) cairo_line_to(cr, x, ridge(x, w, base, amp, seed));
  cairo_line_to(cr, w + 10, h + 10);
  cairo_close_path(cr);
  // The gradient starts at base - amp, just above the highest point the ridge can reach, and ends
  // at the bottom of the strip. The path must survive this call because the outline strokes it
  // next.
  kit::fillVertical(cr, base - amp, h, top, bottom);
  kit::outline(cr, outlineW, kit::withAlpha(kit::darker(bottom, 0.4), 0.6));
  // Drops the silhouette so that the rim stroke below does not run along it as well.
  cairo_new_path(cr);
  // A lighter rim just under the ridge line.
  for (int x = -10; x <= w + 10; x += 6) {
    // Lowers the rim's centre by the outline width plus 4. Its stroke is 6 wide, so on level
    // ground its upper edge lies outlineW + 1 below the ridge, clear of the dark outline.
    double y = ridge(x, w, base, amp, seed) + outlineW + 4;
    if (x == -10)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_set_line_width(cr, 6);
  kit::setColor(cr, kit::withAlpha(kit::lighter(top, 0.4), 0.5));
  cairo_stroke(cr);
}

// Round trees standing on a hill ridge, drawn again one tile over so they wrap.
void ridgeTrees(cairo_t* cr, int w, double base, double amp, int seed, Color leaves) {
  // Positions are fractions of the tile width, unevenly spaced so the trees form loose groups.
  const double spots[] = {0.07, 0.19, 0.23, 0.46, 0.58, 0.62, 0.81, 0.93};
  for (double f : spots)
    for (double shift : {-1.0, 0.0, 1.0}) {
      double x = (f + shift) * w;
      // The height is taken at the unshifted position. The ridge repeats at w, so the result also
      // fits the copies one tile to either side. The trees meet the hill only if base, amp and
      // seed agree with the band they stand on.
      double y = ridge(f * w, w, base, amp, seed);
      // Varies the crown radius between 26 and 40 by position, with no random source, so each run
      // gives the same trees. For f = 0.07, sin(2.8) is about 0.33 and r is about 30.7.
      double r = 26 + 14 * std::fabs(std::sin(f * 40));
      // The trunk runs from 0.6 r above the ridge to 0.3 r below it. The buried part is covered
      // when the hill is painted afterwards.
      cairo_rectangle(cr, x - 5, y - r * 0.6, 10, r * 0.9);
      kit::setColor(cr, kit::hex(0x5a3a22));
      cairo_fill(cr);
      kit::discUnion(cr,
                     {{x, y - r * 1.1, r},
                      {x - r * 0.55, y - r * 0.7, r * 0.6},
                      {x + r * 0.55, y - r * 0.7, r * 0.6}},
                     kit::lighter(leaves, 0.15), kit::darker(leaves, 0.2), 3,
                     kit::withAlpha(kit::darker(leaves, 0.55), 0.8));
    }
}

// The sun's glow: a soft ramp out to four times its radius.
void sunGlow(cairo_t* cr, double x, double y, double r, Color c) {
  // The factor 4 is paired with the reach computed in addSky, which sizes the glow sprite. Raising
  // it here alone would cut the glow off at the sprite's edge.
  kit::glow(cr, x, y, r * 4, kit::withAlpha(c, 0.45));
}

// The sun's disc, centred at (x, y).
void sunDisc(cairo_t* cr, double x, double y, double r, Color c) {
  kit::circle(cr, x, y, r);
  kit::fillRadial(cr, x, y, r, kit::lighter(c, 0.6), c);
  cairo_new_path(cr);
}

// Draws the discs as one outlined body, then lays a shade over the same discs through a clip. The
// discs are given in pixels, already scaled by the caller.
void cloud(cairo_t* cr, int w, int h, const std::vector<Blob>& parts) {
  Color ink = kit::hex(0x7fa6c9);
  kit::discUnion(cr, parts, kit::hex(0xffffff), kit::hex(0xe4f0fb), 5, ink);
  // A cool shade on the underside.
  cairo_save(cr);
  // The discs are gathered into one path and clipped together, so the shade stays within the cloud
  // instead of filling the rectangle drawn next.
  for (const Blob& b : parts) kit::circle(cr, b.x, b.y, b.r);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.45, w, h);
  // The shade starts at zero alpha, so the top edge of the rectangle does not show. On a 256 pixel
  // high cloud it deepens from about y 115 to y 218.
  kit::fillVertical(cr, h * 0.45, h * 0.85, kit::withAlpha(kit::hex(0xb8d3ec), 0),
                    kit::withAlpha(kit::hex(0xb8d3ec), 0.75));
  // The path is not part of what cairo_save keeps, so it has to be cleared by hand before the
  // restore.
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Ground strip: earth with stones and a grass lip; every feature repeats at the tile width.
void ground(cairo_t* cr, int w, int h, Color grass, Color earth) {
  // The top fifth is left for the grass: on a 256 pixel tile the earth starts at 51.2 and the lip
  // at 17.9.
  double grassY = h * 0.2;
  cairo_rectangle(cr, 0, grassY, w, h - grassY);
  kit::fillVertical(cr, grassY, h, earth, kit::darker(earth, 0.35));
  cairo_new_path(cr);
  // Stones: a fixed pattern, drawn again one tile over so they wrap.
  const double stones[][3] = {{0.08, 0.55, 18}, {0.27, 0.78, 24}, {0.44, 0.5, 14},
                              {0.61, 0.72, 20}, {0.79, 0.58, 16}, {0.93, 0.86, 22},
                              {0.35, 0.95, 12}, {0.7, 0.97, 14}};
  for (const auto& s : stones)
    for (double shift : {-1.0, 0.0, 1.0}) {
      // The first two values of a stone are fractions of the tile, the third is a radius in
      // pixels. A larger tile spreads the stones out without enlarging them.
      double x = (s[0] + shift) * w, y = s[1] * h;
      kit::ellipse(cr, x, y, s[2] * 1.4, s[2]);
      kit::shadeShape(cr, kit::lighter(earth, 0.25), 3);
    }
  // Grass lip with a scalloped lower edge and blades on top.
  int bumps = 16;
  double lipTop = grassY * 0.35;
  cairo_move_to(cr, -4, lipTop);
  cairo_line_to(cr, w + 4, lipTop);
  // Walks the lower edge from right to left so that closing the path joins it to the left end of
  // the top edge. Each scallop gets 8 samples.
  for (int i = bumps * 8; i >= 0; --i) {
    double x = w * i / (bumps * 8.0);
    // The absolute sine touches zero at each sixteenth of the width, which gives 16 equal
    // scallops. Both tile edges fall on a zero, so the lip has the same height there and the seam
    // matches.
    double y = grassY + 18 + 12 * std::fabs(std::sin(kPi * bumps * x / w));
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  kit::fillVertical(cr, lipTop, grassY + 30, kit::lighter(grass, 0.15), kit::darker(grass, 0.25));
  kit::outline(cr, 4, kit::darker(grass, 0.6));
  cairo_new_path(cr);
  int blades = 64;
  for (int i = 0; i < blades; ++i) {
    // Blades are centred in their slots. At 1024 pixels a slot is 16 wide and a blade 14, so the
    // first covers x 1 to 15 and none crosses the tile edge. That is why they need no wrapped
    // copies.
    double x = w * (i + 0.5) / blades;
    double hgt = 14 + 10 * std::fabs(std::sin(i * 1.7));
    kit::polygon(
        cr, {{x - 7, grassY * 0.35 + 4}, {x + 2, grassY * 0.35 - hgt}, {x + 7, grassY * 0.35 + 4}});
  }
  kit::setColor(cr, kit::lighter(grass, 0.1));
  // The blades were collected into a single path and are filled here in one go.
  cairo_fill(cr);
  // This highlight runs just under the feet of the blades and overlaps them slightly, softening
  // the line where they meet the lip.
  cairo_move_to(cr, 0, lipTop + 6);
  cairo_line_to(cr, w, lipTop + 6);
  cairo_set_line_width(cr, 5);
  kit::setColor(cr, kit::withAlpha(kit::lighter(grass, 0.5), 0.7));
  cairo_stroke(cr);
}

void crate(cairo_t* cr, int w, int h) {
  Color wood = kit::hex(0xc98a4b);
  // The frame width comes from w alone and is used on all four sides. At 192 pixels it is about
  // 23, so the planks start about 29 pixels in.
  double m = 6, border = w * 0.12;
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 10);
  kit::shadeShape(cr, kit::darker(wood, 0.2), 5);
  // Planks inside the frame.
  double in = m + border;
  int planks = 3;
  double ph = (h - 2 * in) / planks;
  for (int i = 0; i < planks; ++i) {
    cairo_rectangle(cr, in, in + i * ph, w - 2 * in, ph);
    // Each plank starts a little darker than the one above: the lightening goes 0.12, 0.07, 0.02.
    kit::fillVertical(cr, in + i * ph, in + (i + 1) * ph, kit::lighter(wood, 0.12 - 0.05 * i),
                      kit::darker(wood, 0.1));
    kit::outline(cr, 3, kit::darker(wood, 0.55));
    cairo_new_path(cr);
  }
  // Diagonal brace.
  cairo_save(cr);
  // Clips to the opening inside the frame, so the brace can be drawn overlong and still end
  // cleanly at the frame.
  cairo_rectangle(cr, in, in, w - 2 * in, h - 2 * in);
  cairo_clip(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // With y pointing down, a negative angle turns the brace so that it rises from lower left to
  // upper right.
  cairo_rotate(cr, -kPi / 4);
  // The bar reaches 0.75 w to each side of the centre. At 192 pixels that is 144, well past the
  // opening's corners about 95 away, so its square ends fall outside the clip.
  cairo_rectangle(cr, -w * 0.75, -border * 0.5, w * 1.5, border);
  kit::shadeShape(cr, kit::darker(wood, 0.15), 4);
  cairo_restore(cr);
  // Redraws the inner edge of the frame once the clip is gone, because the brace was painted over
  // it.
  kit::roundedRect(cr, in, in, w - 2 * in, h - 2 * in, 2);
  kit::outline(cr, 4);
  cairo_new_path(cr);
  // The bolts sit in the middle of the frame at its four corners, half a border in from the outer
  // edge.
  for (double x : {m + border / 2, w - m - border / 2})
    for (double y : {m + border / 2, h - m - border / 2}) {
      kit::circle(cr, x, y, w * 0.028);
      kit::shadeShape(cr, kit::hex(0x9aa3ad), 2);
    }
}

void barrel(cairo_t* cr, int w, int h) {
  Color wood = kit::hex(0xb7793f);
  double m = 8;
  cairo_move_to(cr, w * 0.2, m);
  cairo_line_to(cr, w * 0.8, m);
  // The control points lie at w - m, but a curve of this kind does not reach them. At 160 pixels
  // wide the bulge peaks near x = 146, which leaves room for the outline.
  cairo_curve_to(cr, w - m, h * 0.3, w - m, h * 0.7, w * 0.8, h - m);
  cairo_line_to(cr, w * 0.2, h - m);
  cairo_curve_to(cr, m, h * 0.7, m, h * 0.3, w * 0.2, m);
  cairo_close_path(cr);
  kit::shadeShape(cr, wood, 5);
  for (double x : {0.36, 0.5, 0.64}) {
    cairo_move_to(cr, w * x, m + 4);
    cairo_line_to(cr, w * x, h - m - 4);
  }
  cairo_set_line_width(cr, 3);
  kit::setColor(cr, kit::darker(wood, 0.45));
  cairo_stroke(cr);
  for (double y : {0.22, 0.78}) {
    // The hoops are straight bars from 0.1 w to 0.9 w. At their height they stand a few pixels out
    // past the curved sides. Moving them toward the middle would let the bulge stick out beyond
    // them.
    cairo_rectangle(cr, w * 0.1, h * y - 9, w * 0.8, 18);
    kit::shadeShape(cr, kit::hex(0x7d8794), 4);
  }
}

// Paints from back to front: legs, braces, rail posts, rail, deck. The deck comes last and hides
// the leg tops and the feet of the posts.
void tower(cairo_t* cr, int w, int h) {
  Color wood = kit::hex(0xa8683a);
  double deckY = h * 0.18, deckH = h * 0.07;
  // Legs with cross braces, then the deck and its rail.
  for (double x : {0.18, 0.82}) {
    cairo_rectangle(cr, w * x - 14, deckY, 28, h - deckY - 4);
    kit::shadeShape(cr, kit::darker(wood, 0.15), 5);
  }
  for (int i = 0; i < 3; ++i) {
    // Splits the height below the deck into three equal panels. At 640 pixels they start at 160,
    // 320 and 480, and each cross runs from 10 below its panel's top to 10 above its bottom.
    double y0 = deckY + deckH + i * (h - deckY - deckH) / 3.0;
    double y1 = y0 + (h - deckY - deckH) / 3.0 - 10;
    for (int d = 0; d < 2; ++d) {
      cairo_move_to(cr, w * (d ? 0.82 : 0.18), y0 + 10);
      cairo_line_to(cr, w * (d ? 0.18 : 0.82), y1);
    }
    cairo_set_line_width(cr, 22);
    kit::setColor(cr, pal::kOutline);
    // Strokes the cross dark at 22 and keeps the path to stroke it again in wood at 13, leaving a
    // 4.5 pixel edge on each side. Both diagonals share one path, so neither one's dark edge cuts
    // across the other.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 13);
    kit::setColor(cr, kit::darker(wood, 0.05));
    cairo_stroke(cr);
  }
  for (double x : {0.12, 0.5, 0.88}) {
    cairo_rectangle(cr, w * x - 8, deckY - h * 0.1, 16, h * 0.1);
    kit::shadeShape(cr, wood, 4);
  }
  cairo_rectangle(cr, w * 0.06, deckY - h * 0.1, w * 0.88, 16);
  kit::shadeShape(cr, kit::lighter(wood, 0.1), 4);
  kit::roundedRect(cr, 6, deckY, w - 12, deckH, 6);
  kit::shadeShape(cr, kit::lighter(wood, 0.15), 5);
}

// The trunk is painted first and starts at 0.4 h, high enough for either crown to cover its top.
void tree(cairo_t* cr, int w, int h, bool pine) {
  Color trunk = kit::hex(0x8a5430);
  kit::dropShadow(cr, w / 2.0, h - 14, w * 0.32, 12, 0.3);
  kit::polygon(
      cr, {{w * 0.44, h * 0.4}, {w * 0.56, h * 0.4}, {w * 0.6, h - 12.0}, {w * 0.4, h - 12.0}});
  kit::shadeShape(cr, trunk, 5);
  if (pine) {
    Color needles = kit::hex(0x2f9e5a);
    for (int i = 0; i < 3; ++i) {
      // Each tier begins above the bottom of the one before: they span 0.04 to 0.4, 0.24 to 0.56
      // and 0.44 to 0.72 of the height. Later tiers are wider and drawn on top, so the overlap
      // leaves no gap.
      double top = h * (0.04 + 0.2 * i), bottom = h * (0.4 + 0.16 * i);
      double half = w * (0.24 + 0.1 * i);
      kit::polygon(cr, {{w / 2.0, top}, {w / 2.0 + half, bottom}, {w / 2.0 - half, bottom}});
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      kit::shadeShape(cr, kit::darker(needles, 0.06 * i), 5);
    }
  } else {
    Color leaves = kit::hex(0x56c23f);
    // Centres scale with both sides but radii with the width alone, so a change of proportions
    // moves the leaf clumps apart or together without making them oval.
    std::vector<Blob> crown = {{w * 0.5, h * 0.22, w * 0.24},
                               {w * 0.3, h * 0.36, w * 0.22},
                               {w * 0.7, h * 0.36, w * 0.22},
                               {w * 0.5, h * 0.42, w * 0.24},
                               {w * 0.36, h * 0.18, w * 0.16}};
    kit::discUnion(cr, crown, kit::lighter(leaves, 0.2), kit::darker(leaves, 0.3), 5);
    for (const Blob& b : {Blob{w * 0.42, h * 0.16, w * 0.07}, Blob{w * 0.26, h * 0.32, w * 0.06}})
      kit::glow(cr, b.x, b.y, b.r * 1.6, kit::withAlpha(pal::kWhite, 0.35));
  }
}

void bush(cairo_t* cr, int w, int h) {
  Color leaves = kit::hex(0x49b13a);
  kit::discUnion(cr,
                 {{w * 0.28, h * 0.62, h * 0.34},
                  {w * 0.5, h * 0.48, h * 0.42},
                  {w * 0.74, h * 0.62, h * 0.32}},
                 kit::lighter(leaves, 0.2), kit::darker(leaves, 0.3), 5);
  // Wipes the lowest 6 rows back to transparent, giving the bush a flat foot. At 160 pixels high
  // the lowest disc ends at 153.6, so this mainly trims the outline below it.
  cairo_rectangle(cr, 0, h - 6, w, 6);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // The operator stays set on the context, so without this line later drawing would erase instead
  // of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void rock(cairo_t* cr, int w, int h) {
  Color stone = pal::kStone;
  kit::polygon(cr, {{w * 0.06, h - 8.0},
                    {w * 0.14, h * 0.42},
                    {w * 0.38, h * 0.14},
                    {w * 0.66, h * 0.18},
                    {w * 0.88, h * 0.4},
                    {w * 0.96, h - 8.0}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::shadeShape(cr, stone, 5);
  // The crack begins exactly on the third corner of the outline, so it reads as an edge between
  // two faces. Move both points together.
  cairo_move_to(cr, w * 0.38, h * 0.14);
  cairo_line_to(cr, w * 0.46, h * 0.5);
  cairo_line_to(cr, w * 0.7, h * 0.62);
  cairo_set_line_width(cr, 4);
  kit::setColor(cr, kit::darker(stone, 0.45));
  cairo_stroke(cr);
}

// A floating island: grassy cap over a tapering rock with roots below.
void floatingRock(cairo_t* cr, int w, int h, int variant) {
  Color stone = variant == 0 ? kit::hex(0x9c8a78) : kit::hex(0x8794a6);
  double capY = h * 0.26;
  // The first two points are the flat top, left to right. The loop then adds the underside from
  // right to left, which keeps the polygon from crossing itself.
  std::vector<std::pair<double, double>> body = {{w * 0.04, capY}, {w * 0.96, capY}};
  int steps = 7;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    double x = w * (0.96 - 0.92 * t);
    // Odd points hang 0.08 lower, and a small sine adds unevenness. The variant shifts its phase,
    // so the two rocks differ in shape as well as colour.
    double jag = (i % 2 ? 0.08 : 0.0) + 0.05 * std::sin(i * 2.3 + variant);
    // The squared term makes the depth zero at both ends and greatest in the middle. For variant 0
    // at 240 pixels high, points 3 and 4 share the same parabola depth, but the jag puts them at
    // about 213 and 198.
    double y = capY + (h * 0.92 - capY) * (1 - std::pow(2 * t - 1, 2)) * (0.8 + jag) + 10;
    body.push_back({x, y});
  }
  kit::polygon(cr, body);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::shadeShape(cr, stone, 5);
  // Strata lines.
  for (double f : {0.45, 0.62}) {
    cairo_move_to(cr, w * 0.2, h * f);
    cairo_curve_to(cr, w * 0.4, h * f + 10, w * 0.6, h * f - 8, w * 0.8, h * f + 4);
  }
  cairo_set_line_width(cr, 4);
  kit::setColor(cr, kit::withAlpha(kit::darker(stone, 0.4), 0.7));
  cairo_stroke(cr);
  // Roots.
  for (double x : {0.3, 0.55, 0.68}) {
    cairo_move_to(cr, w * x, h * 0.7);
    cairo_curve_to(cr, w * x + 10, h * 0.8, w * x - 14, h * 0.86, w * x + 4, h * 0.96);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 9);
  kit::setColor(cr, pal::kOutline);
  // The same two-pass stroke as on the tower's braces: 9 dark, then 4 brown, leaving 2.5 pixels of
  // edge. The roots start inside the rock and hang out below it.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  kit::setColor(cr, kit::hex(0x7a5030));
  cairo_stroke(cr);
  // Grass cap with a drip edge.
  cairo_move_to(cr, w * 0.02, capY - h * 0.06);
  cairo_curve_to(cr, w * 0.3, capY - h * 0.16, w * 0.7, capY - h * 0.16, w * 0.98, capY - h * 0.06);
  for (int i = 0; i <= 10; ++i) {
    // Eleven points step back from 0.98 w to 0.02 w, where the cap began. Odd ones hang to 0.08 h
    // below capY and even ones to 0.02 h, which makes five drips and hides the rock's flat top.
    double x = w * (0.98 - 0.096 * i);
    cairo_line_to(cr, x, capY + (i % 2 ? h * 0.08 : h * 0.02));
  }
  cairo_close_path(cr);
  kit::shadeShape(cr, pal::kGrass, 5);
}

void mountains(cairo_t* cr, int w, int h) {
  Color far = kit::hex(0x8ea6d6);
  // Each row holds the centre, the height of the summit and the half width, as fractions of the
  // strip.
  const double peaks[][3] = {{0.08, 0.3, 0.18},
                             {0.3, 0.12, 0.22},
                             {0.52, 0.36, 0.16},
                             {0.72, 0.18, 0.2},
                             {0.94, 0.32, 0.17}};
  for (const auto& p : peaks)
    for (double shift : {-1.0, 0.0, 1.0}) {
      // The last peak spans 0.77 to 1.11 of the width, so its copy shifted by -1 supplies the part
      // up to 0.11 at the left edge. All three copies of a peak are drawn before the next peak, so
      // overlaps stack the same way at both edges.
      double x = (p[0] + shift) * w, top = h * p[1], half = w * p[2];
      kit::polygon(cr, {{x - half, h + 2.0}, {x, top}, {x + half, h + 2.0}});
      kit::fillVertical(cr, top, h, kit::lighter(far, 0.15), kit::darker(far, 0.1));
      kit::outline(cr, 4, kit::withAlpha(kit::darker(far, 0.35), 0.7));
      cairo_new_path(cr);
      // Snow cap.
      double sh = (h - top) * 0.22;
      // The outer corners lie 0.22 of the way down each slope, and the two points between them
      // give the snow a ragged lower edge.
      kit::polygon(cr, {{x, top},
                        {x + half * sh / (h - top), top + sh},
                        {x + half * 0.08, top + sh * 0.75},
                        {x - half * 0.05, top + sh},
                        {x - half * sh / (h - top), top + sh}});
      kit::setColor(cr, kit::hex(0xf4f8ff));
      cairo_fill(cr);
    }
}

using Painter = std::function<void(cairo_t*, int, int)>;

// A screen-sized sky as layers: its vertical gradient is stored narrow and short and stretched
// (filtered, it is the same ramp), and the sun is a sprite just the size of its glow.
void addSky(art::SpriteList& out, const std::string& path, Color top, Color bottom, Color sunColor,
            double sunX, double sunY, double sunR) {
  const std::string name = "Sprites\\" + path;
  constexpr int kGradientW = 64, kGradientH = kScreenH / 2;
  out.push_back(
      {name + "Gradient", kGradientW, kGradientH, [top, bottom](cairo_t* cr, int w, int h) {
         cairo_rectangle(cr, 0, 0, w, h);
         kit::fillVertical(cr, 0, h, top, bottom);
         cairo_new_path(cr);
       }});
  // The glow's square, cut to the sky. A smooth ramp: stored at a quarter of its size and
  // stretched, it draws the same; only the disc's edge needs every pixel.
  double reach = sunR * 4;
  // For a sun at (1536, 216) with radius 70 the reach is 280, giving x from 1256 to 1816. The top
  // would be -64 and is cut to 0, so y runs from 0 to 496.
  int x0 = std::max(0, static_cast<int>(std::floor(sunX - reach)));
  int y0 = std::max(0, static_cast<int>(std::floor(sunY - reach)));
  int x1 = std::min(kScreenW, static_cast<int>(std::ceil(sunX + reach)));
  int y1 = std::min(kScreenH, static_cast<int>(std::ceil(sunY + reach)));
  // Adding 3 before dividing rounds up, so a partial block of four pixels still gets a stored one:
  // a width of 863 becomes 216.
  int gw = (x1 - x0 + 3) / 4, gh = (y1 - y0 + 3) / 4;
  out.push_back({name + "Glow", gw, gh, [=](cairo_t* cr, int, int) {
                   // Lets the painter below work in screen pixels measured from the glow's corner.
                   // The factor comes from the rounded sizes, since 216 / 863 is not exactly a
                   // quarter.
                   cairo_scale(cr, static_cast<double>(gw) / (x1 - x0),
                               static_cast<double>(gh) / (y1 - y0));
                   sunGlow(cr, sunX - x0, sunY - y0, sunR, sunColor);
                 }});
  // Leaves 2 pixels around the disc for its soft edge. The extra 1 in the side makes up for the
  // fraction lost by rounding the corner down: a left edge of 310.4 becomes 310.
  int d0x = static_cast<int>(std::floor(sunX - sunR - 2)),
      d0y = static_cast<int>(std::floor(sunY - sunR - 2));
  int side = static_cast<int>(std::ceil(sunR * 2 + 4)) + 1;
  out.push_back({name + "Sun", side, side, [=](cairo_t* cr, int, int) {
                   sunDisc(cr, sunX - d0x, sunY - d0y, sunR, sunColor);
                 }});
  // Order matters, as layers are listed from the bottom up. The names must equal those of the
  // three jobs above, and the glow is placed at its full size, not its stored one.
  art::allLayered().push_back({name,
                               kScreenW,
                               kScreenH,
                               {{name + "Gradient", 0, 0, kScreenW, kScreenH},
                                {name + "Glow", x0, y0, x1 - x0, y1 - y0},
                                {name + "Sun", d0x, d0y, side, side}}});
}

// Rows of a painted w x h strip: the first with any ink, and the first of the run of rows at
// the bottom that are each one flat colour (the lower body of a hill band is a plain vertical
// gradient).
std::pair<int, int> stripRows(const Painter& paint, int w, int h) {
  // In this format a pixel is one 32-bit value with alpha in the top byte, which is what the shift
  // by 24 below tests.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  paint(cr, w, h);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, so that pending drawing has
  // reached memory.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // The stride is in bytes and may exceed the width times 4, so the offset is applied before the
  // cast.
  auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + y * stride); };
  int top = 0;
  while (top < h && std::all_of(row(top), row(top) + w, [](uint32_t p) { return p >> 24 == 0; }))
    ++top;
  int base = h;
  // Compares each row with its own first pixel, so neighbouring rows may differ in colour. The
  // limit at top stops the scan, and a blank strip returns h for both values.
  while (base > top && std::all_of(row(base - 1), row(base - 1) + w,
                                   [&](uint32_t p) { return p == row(base - 1)[0]; }))
    --base;
  // The pixel data belongs to the surface, so this has to wait until both scans are done.
  cairo_surface_destroy(s);
  return {top, base};
}

// A screen-wide strip as layers: only the rows between its first ink and its flat-coloured
// foot are stored at full width; the foot is stored a few pixels wide and stretched across.
void addStrip(art::SpriteList& out, const std::string& path, int w, int h, const Painter& paint) {
  const std::string name = "Sprites\\" + path;
  // Runs the painter at full size during registration. It must draw the same thing each time, or
  // the rows measured here would not fit the sprites painted later.
  auto [top, base] = stripRows(paint, w, h);
  // A foot too short to matter stays in the ridge layer.
  if (h - base < 16) base = h;
  auto shifted = [paint, w, h](int dy) {
    // Paints the whole strip moved up by dy and ignores the size it is handed. The smaller surface
    // crops the picture, so the shapes keep their full-strip proportions.
    return [paint, w, h, dy](cairo_t* cr, int, int) {
      cairo_translate(cr, 0, -dy);
      paint(cr, w, h);
    };
  };
  std::vector<art::SpriteLayer> layers = {{name + "Ridge", 0, top, w, base - top}};
  out.push_back({name + "Ridge", w, base - top, shifted(top)});
  if (base < h) {
    constexpr int kFootW = 16;
    layers.push_back({name + "Foot", 0, base, w, h - base});
    // Sixteen columns are enough because each row of the foot is one colour; the layer above
    // stretches them to the full width.
    out.push_back({name + "Foot", kFootW, h - base, shifted(base)});
  }
  art::allLayered().push_back({name, w, h, std::move(layers)});
}

// The registrar takes a plain function pointer, so this lambda must not capture anything.
art::Registrar reg([](art::SpriteList& out) {
  auto add = [&out](const std::string& path, int w, int h, Painter p) {
    out.push_back({"Sprites\\" + path, w, h, std::move(p)});
  };
  addSky(out, "Background\\Sky", kit::hex(0x3d9be9), kit::hex(0xc7ecff), kit::hex(0xfff2a8),
         kScreenW * 0.8, kScreenH * 0.2, 70);
  addStrip(out, "Background\\Mountains", kScreenW, 600, mountains);
  addStrip(out, "Background\\HillsFar", kScreenW, 540, [](cairo_t* cr, int w, int h) {
    hillBand(cr, w, h, h * 0.45, h * 0.22, 1, kit::hex(0x8fd08a), kit::hex(0x5aa766), 4);
  });
  // The trees' base is 8 pixels lower than the hill's, which sinks them into the ridge. Amplitude
  // and seed must stay equal in both calls, or the trees would leave the slope.
  addStrip(out, "Background\\HillsNear", kScreenW, 540, [](cairo_t* cr, int w, int h) {
    // Trees first so the hill's own rim line passes over their feet.
    ridgeTrees(cr, w, h * 0.55 + 8, h * 0.2, 4, kit::hex(0x4aa64a));
    hillBand(cr, w, h, h * 0.55, h * 0.2, 4, kit::hex(0x6cc454), kit::hex(0x3f8f4a), 5);
  });
  add("Background\\Cloud1", 512, 256, [](cairo_t* cr, int w, int h) {
    cloud(cr, w, h,
          {{w * 0.26, h * 0.62, h * 0.26},
           {w * 0.46, h * 0.42, h * 0.34},
           {w * 0.68, h * 0.52, h * 0.3},
           {w * 0.82, h * 0.68, h * 0.2},
           {w * 0.5, h * 0.7, h * 0.22}});
  });
  add("Background\\Cloud2", 384, 192, [](cairo_t* cr, int w, int h) {
    cloud(cr, w, h,
          {{w * 0.3, h * 0.6, h * 0.28},
           {w * 0.55, h * 0.45, h * 0.36},
           {w * 0.76, h * 0.64, h * 0.24}});
  });
  add("Background\\Cloud3", 640, 224, [](cairo_t* cr, int w, int h) {
    cloud(cr, w, h,
          {{w * 0.16, h * 0.66, h * 0.22},
           {w * 0.34, h * 0.5, h * 0.32},
           {w * 0.54, h * 0.4, h * 0.36},
           {w * 0.72, h * 0.54, h * 0.3},
           {w * 0.87, h * 0.68, h * 0.2},
           {w * 0.5, h * 0.7, h * 0.22}});
  });
  addSky(out, "Background\\BirdHuntSky", kit::hex(0x5a6fd6), kit::hex(0xffc38a), kit::hex(0xffdf6e),
         kScreenW * 0.22, kScreenH * 0.62, 110);
  // The rear band comes first and the nearer one covers its lower part, so the flat foot that
  // addStrip finds belongs to the nearer band.
  addStrip(out, "Background\\BirdHuntHills", kScreenW, 540, [](cairo_t* cr, int w, int h) {
    hillBand(cr, w, h, h * 0.4, h * 0.2, 2, kit::hex(0xc98ab8), kit::hex(0x8a5aa6), 4);
    hillBand(cr, w, h, h * 0.66, h * 0.16, 7, kit::hex(0x7a9a5a), kit::hex(0x4a6a3e), 5);
  });
  add("World\\Ground", 1024, 256,
      [](cairo_t* cr, int w, int h) { ground(cr, w, h, pal::kGrass, kit::hex(0x9a6a3e)); });
  add("World\\GroundDark", 1024, 256,
      [](cairo_t* cr, int w, int h) { ground(cr, w, h, kit::hex(0x4f9a3a), kit::hex(0x6e4a2c)); });
  add("World\\Box", 192, 192, crate);
  add("World\\Barrel", 160, 200, barrel);
  add("World\\Tower", 320, 640, tower);
  add("World\\Tree1", 384, 512, [](cairo_t* cr, int w, int h) { tree(cr, w, h, false); });
  add("World\\Tree2", 320, 512, [](cairo_t* cr, int w, int h) { tree(cr, w, h, true); });
  add("World\\Bush", 256, 160, bush);
  add("World\\Rock", 256, 160, rock);
  add("World\\FloatingRock1", 320, 240,
      [](cairo_t* cr, int w, int h) { floatingRock(cr, w, h, 0); });
  add("World\\FloatingRock2", 256, 220,
      [](cairo_t* cr, int w, int h) { floatingRock(cr, w, h, 1); });
});

}  // namespace
