// Small pictures several painters reuse: element emblems, gems, coins, diamonds, locks, glyphs.
#pragma once

#include <cairo.h>

#include <string_view>

#include "tools/art/paint_kit.h"

namespace art::icons {

/// The element's symbol (flame, snowflake, gear, leaf, rock, moon, sun, bolt) filling about
/// `size` px square, in `fill` with a dark outline of `outlineWidth`.
void emblem(cairo_t* cr, std::string_view element, double cx, double cy, double size,
            kit::Color fill, double outlineWidth);

/// A cut gem of the element: level 1..3 gives a bigger, finer cut with more sparkle.
/// `radius` is the gem's outer radius.
void gem(cairo_t* cr, std::string_view element, int level, double cx, double cy, double radius);

/// `count` small diamond pips in a row centred on (cx, cy), each `size` px across.
void pips(cairo_t* cr, int count, double cx, double cy, double size, kit::Color fill);

/// A gold coin with a rim and a star stamp.
void coin(cairo_t* cr, double cx, double cy, double r);
/// A cut blue diamond (the premium currency), `r` is its half width.
void diamond(cairo_t* cr, double cx, double cy, double r);
/// A padlock whose body is `size` px wide; `open` lifts the shackle to one side.
void padlock(cairo_t* cr, double cx, double cy, double size, bool open = false);
/// A cog with `teeth` teeth and a hole, outer radius r.
void gear(cairo_t* cr, double cx, double cy, double r, int teeth, kit::Color fill);
/// A bold tick.
void checkMark(cairo_t* cr, double cx, double cy, double size, kit::Color fill);
/// A bold cross (close).
void cross(cairo_t* cr, double cx, double cy, double size, kit::Color fill);
/// A bold arrow pointing left (dir = -1) or right (dir = +1).
void arrowGlyph(cairo_t* cr, double cx, double cy, double size, int dir, kit::Color fill);
/// A heart (hit points).
void heart(cairo_t* cr, double cx, double cy, double size, kit::Color fill);
/// A single arrow, tip at the right, from (x0, y) to (x1, y); `tier` 1..3 picks the materials.
void arrow(cairo_t* cr, double x0, double x1, double y, double thickness, int tier);

/// A round button face with a darker lip under it, `w` x `h` px, the look of every round button.
void roundButton(cairo_t* cr, int w, int h, kit::Color face);

}  // namespace art::icons
