// Paints the bird-hunt birds, each kind in three wing-flap frames.
#include "tools/art/paint_birds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace art::birds {

namespace {
using kit::Color;
namespace pal = kit::palette;

// Draws cartoon birds and loose feathers at whatever size the caller asks for, and registers them
// as sprites for each kind. A kind's name is turned into three colours, which the bird and its
// feather share so that they match. The bird is painted back to front in coordinates centred on
// its body, with the wing laid over last at an angle chosen by the frame. Shapes are fractions of
// the size, and only the ink width has a fixed lower limit.
struct Plumage {
  Color body, belly, wing;
};

// Names must match exactly, capitals included. An unknown name is reported and painted with the
// blue colours; the second call matches at once, so the recursion stops there.
Plumage plumageOf(std::string_view kind) {
  if (kind == "Red") return {kit::hex(0xe8453c), kit::hex(0xffd1a6), kit::hex(0xc22f2f)};
  if (kind == "Blue") return {kit::hex(0x3f8cff), kit::hex(0xd6ecff), kit::hex(0x2a62c9)};
  if (kind == "Green") return {kit::hex(0x5cc94a), kit::hex(0xeaffc6), kit::hex(0x3c9a36)};
  if (kind == "Gold") return {kit::hex(0xffc83d), kit::hex(0xfff3b0), kit::hex(0xf29a1c)};
  std::fprintf(stderr, "ART: error: unknown bird kind '%.*s', painted blue\n",
               static_cast<int>(kind.size()), kind.data());
  return plumageOf("Blue");
}

// A wing laid along its own x axis from the shoulder, leading edge bulging to +y; `angle`
// (radians, clockwise) swings it and `mirror` flips which side leads for the downstroke.
void wing(cairo_t* cr, double angle, bool mirror, double s, Color c, double ow) {
  double len = 0.46 * s, wd = 0.22 * s;
  cairo_save(cr);
  // Moving to the shoulder before rotating makes the wing swing about that joint. The flip comes
  // after the rotation, so it mirrors the wing across its own length and not across the picture.
  cairo_translate(cr, 0.02 * s, -0.02 * s);
  cairo_rotate(cr, angle);
  if (mirror) cairo_scale(cr, 1, -1);
  cairo_move_to(cr, 0, 0.08 * s);
  cairo_curve_to(cr, len * 0.35, wd * 0.95, len * 0.8, wd * 0.55, len, 0);
  // Three rounded flight feathers along the trailing edge.
  const double stops[] = {1.0, 0.68, 0.38, 0.06};
  // Each feather starts where the last one ended: the first runs from the wing tip to 0.68 of the
  // length, the next to 0.38, the last to 0.06 by the shoulder.
  for (int i = 1; i < 4; ++i) {
    double x0 = len * stops[i - 1], x1 = len * stops[i];
    double y1 = -wd * 0.05;
    cairo_curve_to(cr, x0 - len * 0.02, -wd * 0.7, x1 + len * 0.12, -wd * 0.75, x1, y1);
  }
  cairo_line_to(cr, 0, -0.04 * s);
  cairo_close_path(cr);
  // The finished path stays where it was laid when the transform is undone, so the shading below
  // works in the bird's upright axes, not in the rotated and mirrored ones of the wing.
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::shadeShape(cr, c, ow);
}
}  // namespace

void bird(cairo_t* cr, std::string_view kind, int frame, double cx, double cy, double size) {
  Plumage p = plumageOf(kind);
  // Ink scales with the bird but stops thinning at 2 pixels, which is reached at a size of 80.
  double s = size, ow = std::max(2.0, size * 0.025);
  // The frame later picks an entry from a three-item table, so 0 is drawn as frame 1 and 7 as
  // frame 3.
  frame = std::clamp(frame, 1, kFrames);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, cx, cy);
  bool gold = kind == "Gold";
  if (gold) kit::glow(cr, 0, 0, s * 0.62, kit::withAlpha(kit::hex(0xfff0a0), 0.7));

  kit::polygon(cr, {{-0.26 * s, -0.04 * s},
                    {-0.5 * s, -0.16 * s},
                    {-0.44 * s, 0.02 * s},
                    {-0.5 * s, 0.16 * s},
                    {-0.26 * s, 0.1 * s}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::shadeShape(cr, p.wing, ow);

  kit::ellipse(cr, -0.02 * s, 0.04 * s, 0.3 * s, 0.2 * s);
  kit::shadeShape(cr, p.body, ow);
  // The belly patch is larger than the part that should show. Clipping it to the body ellipse,
  // drawn in by half the ink width, keeps it off the outline, and the restore lifts the clip
  // before the head is drawn.
  cairo_save(cr);
  kit::ellipse(cr, -0.02 * s, 0.04 * s, 0.3 * s - ow / 2, 0.2 * s - ow / 2);
  cairo_clip(cr);
  kit::ellipse(cr, 0.04 * s, 0.16 * s, 0.22 * s, 0.1 * s);
  kit::setColor(cr, p.belly);
  cairo_fill(cr);
  cairo_restore(cr);

  // Head, crest and beak.
  if (gold) {
    kit::polygon(cr, {{0.16 * s, -0.2 * s},
                      {0.15 * s, -0.34 * s},
                      {0.21 * s, -0.26 * s},
                      {0.25 * s, -0.38 * s},
                      {0.28 * s, -0.26 * s},
                      {0.34 * s, -0.32 * s},
                      {0.32 * s, -0.18 * s}});
    kit::shadeShape(cr, kit::hex(0xff8a1c), ow);
  } else {
    kit::polygon(cr, {{0.18 * s, -0.2 * s}, {0.14 * s, -0.32 * s}, {0.26 * s, -0.22 * s}});
    kit::shadeShape(cr, p.wing, ow);
  }
  // Painted after the crest so the head covers the crest's roots.
  kit::circle(cr, 0.24 * s, -0.08 * s, 0.16 * s);
  kit::shadeShape(cr, p.body, ow);
  kit::polygon(cr, {{0.36 * s, -0.11 * s}, {0.5 * s, -0.04 * s}, {0.36 * s, 0.01 * s}});
  kit::shadeShape(cr, kit::hex(0xffa62b), ow);
  kit::circle(cr, 0.29 * s, -0.12 * s, 0.055 * s);
  kit::setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  kit::outline(cr, ow * 0.7);
  cairo_new_path(cr);
  kit::circle(cr, 0.305 * s, -0.115 * s, 0.03 * s);
  kit::setColor(cr, pal::kOutline);
  cairo_fill(cr);
  kit::circle(cr, 0.295 * s, -0.127 * s, 0.01 * s);
  kit::setColor(cr, pal::kWhite);
  cairo_fill(cr);

  // The flap: wing raised, level, then swept down.
  const double kDeg = 3.14159265358979323846 / 180;
  // Positive angles turn clockwise on screen: -104 points the wing almost straight up, -166 back
  // and slightly up, 128 back and down.
  const double angles[kFrames] = {-104 * kDeg, -166 * kDeg, 128 * kDeg};
  // In the third frame the rotation would turn the leading edge to the rear, so the wing is
  // mirrored to bring it forward again.
  wing(cr, angles[frame - 1], frame == 3, s, p.wing, ow);
  if (gold) {
    kit::sparkle(cr, -0.3 * s, -0.26 * s, 0.07 * s);
    kit::sparkle(cr, 0.1 * s, 0.26 * s, 0.06 * s);
  }
  cairo_restore(cr);
}

void feather(cairo_t* cr, std::string_view kind, double w, double h) {
  Plumage p = plumageOf(kind);
  const double ow = std::max(1.5, w * 0.05);
  cairo_save(cr);
  cairo_new_path(cr);
  // Laid upright: quill at the bottom, the vane curving slightly to the right.
  const double cx = w / 2, top = h * 0.08, base = h * 0.9;
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + w * 0.42, h * 0.22, cx + w * 0.36, h * 0.62, cx + w * 0.04, h * 0.78);
  cairo_line_to(cr, cx - w * 0.04, h * 0.78);
  cairo_curve_to(cr, cx - w * 0.4, h * 0.6, cx - w * 0.34, h * 0.2, cx, top);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::shadeShape(cr, kit::mix(p.wing, p.body, 0.4), ow);
  // Barbs: a few notches along the edges read as a feather, not a leaf.
  kit::setColor(cr, kit::darker(p.wing, 0.3));
  cairo_set_line_width(cr, ow * 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The barbs sit at 0.3, 0.44 and 0.58 of the height and rise outwards on both sides, the left
  // ones slightly lower. They are gathered into one path and stroked together.
  for (int i = 0; i < 3; ++i) {
    const double y = h * (0.3 + 0.14 * i);
    cairo_move_to(cr, cx, y + h * 0.06);
    cairo_line_to(cr, cx + w * 0.26, y);
    cairo_move_to(cr, cx, y + h * 0.08);
    cairo_line_to(cr, cx - w * 0.24, y + h * 0.02);
  }
  cairo_stroke(cr);
  // The shaft, pale, running on into the quill.
  kit::setColor(cr, kit::lighter(p.belly, 0.3));
  cairo_set_line_width(cr, ow * 1.1);
  // Drawn over the inner ends of the barbs, and continued past the vane's end at 0.78 of the
  // height down to 0.9, which forms the bare quill.
  cairo_move_to(cr, cx, top + h * 0.06);
  cairo_curve_to(cr, cx + w * 0.02, h * 0.5, cx - w * 0.02, h * 0.7, cx, base);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {
// Gives 16 sprites: three frames and one feather for each of four kinds. The lambdas copy the kind
// and frame, as both change on the next pass of the loops.
art::Registrar reg([](art::SpriteList& out) {
  for (std::string_view k : kKinds) {
    std::string kind(k);
    for (int frame = 1; frame <= kFrames; ++frame) {
      out.push_back({"Sprites\\Bird\\Bird_" + kind + "_" + std::to_string(frame), 192, 160,
                     [kind, frame](cairo_t* cr, int w, int h) {
                       // At 192 pixels wide the bird is about 177 across, which leaves a margin at
                       // the beak and tail; it sits 6 pixels below the middle.
                       bird(cr, kind, frame, w / 2.0, h / 2.0 + 6, w * 0.92);
                     }});
    }
    out.push_back({"Sprites\\Bird\\Feather_" + kind, 48, 96,
                   [kind](cairo_t* cr, int w, int h) { feather(cr, kind, w, h); }});
  }
});
}  // namespace

}  // namespace art::birds
