// Paints the UI kit: panels, frames, buttons, bars, stars, locks, currency, toggles and icons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;
// Sizes in pixels, handed to the registry and then to the painters as w and h. Many insets below
// are fixed pixel counts, such as the panel's 14 px rim and the button's 10 px lip, so another
// size here changes a picture's proportions and not only its scale.
constexpr int kPanel = 256;
constexpr int kButtonW = 300, kButtonH = 110;
constexpr int kRound = 128;
constexpr int kIcon = 128;

using Painter = std::function<void(cairo_t*, int, int)>;

// Panels keep every detail inside a 56 px border so they stretch cleanly as nine slices.
void panel(cairo_t* cr, int w, int h, Color rim, Color face) {
  // With h = 256 the shadow spans y 8 to 252 and the rim y 4 to 248, so 4 px of shadow show under
  // the panel. The extra 4 taken off each height is what makes room for it.
  double m = 4, r = 40, rimW = 14;
  kit::roundedRect(cr, m, m + 4, w - 2 * m, h - 2 * m - 4, r);
  kit::setColor(cr, kit::withAlpha(pal::kShadow, 0.5));
  cairo_fill(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 4, r);
  kit::fillVertical(cr, m, h - m, kit::lighter(rim, 0.2), kit::darker(rim, 0.15));
  kit::outline(cr, 5);
  // Cairo keeps a path until it is filled, stroked or cleared, so whatever is left of the rim's
  // shape is dropped before the next shape begins.
  cairo_new_path(cr);
  // The face starts 18 px in and ends at y 234 of 256, which leaves the same 14 px of rim at the
  // bottom as at the top. Its radius is smaller than the rim's (31.6 against 40) so the two curves
  // stay roughly parallel. The corner ends at 18 + 31.6 = 49.6 px, inside the nine-slice border.
  double in = m + rimW;
  kit::roundedRect(cr, in, in, w - 2 * in, h - 2 * in - 4, r - rimW * 0.6);
  kit::fillVertical(cr, in, h - in, kit::lighter(face, 0.1), kit::darker(face, 0.06));
  kit::outline(cr, 3, kit::darker(rim, 0.45));
  cairo_new_path(cr);
  // A thin light line along the inside top edge.
  cairo_move_to(cr, in + 24, in + 6);
  // The line runs straight from x 42 to 214 at one height, so the stretched middle slice only
  // lengthens it.
  cairo_line_to(cr, w - in - 24, in + 6);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.35));
  cairo_stroke(cr);
}

// Paints a hollow metal band. The centre is left unpainted, so a picture behind the frame shows
// through.
void frame(cairo_t* cr, int w, int h, Color metal) {
  double m = 6, r = 36, band = 22;
  // Both rectangles must be in one path: under the even-odd rule the inner one then counts as a
  // hole. At 256 px the band lies between the edges at 6 and 28 px, and the inner radius is 36 -
  // 11 = 25.
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  kit::roundedRect(cr, m + band, m + band, w - 2 * (m + band), h - 2 * (m + band), r - band / 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  kit::fillVertical(cr, m, h - m, kit::lighter(metal, 0.35), kit::darker(metal, 0.3));
  // The fill rule belongs to the cairo context and would carry over to the studs and later shapes,
  // so it goes back to cairo's default here.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  kit::outline(cr, 4);
  cairo_new_path(cr);
  // Corner studs.
  for (double x : {m + band / 2, w - m - band / 2})
    for (double y : {m + band / 2, h - m - band / 2}) {
      // The studs sit half a band in from the outer edge, at 17 and 239 on a 256 px picture, and
      // are painted after the band so that they lie on top of it.
      kit::circle(cr, x, y, 6);
      kit::shadeShape(cr, kit::lighter(metal, 0.4), 2);
    }
}

// A chunky button: a darker lip under a shaded face with a gloss band.
void button(cairo_t* cr, int w, int h, Color face) {
  // At 300 by 110 the radius is 36, the lip's rectangle covers y 15 to 105 and the face y 5 to 95.
  // Both are 90 px tall, so the lip shows as a 10 px strip under the face. The lip must be painted
  // first, or it would cover the face.
  double m = 5, lip = 10, r = (h - 2 * m) * 0.36;
  kit::roundedRect(cr, m, m + lip, w - 2 * m, h - 2 * m - lip, r);
  kit::setColor(cr, kit::darker(face, 0.4));
  cairo_fill_preserve(cr);
  kit::outline(cr, 5);
  cairo_new_path(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - lip, r);
  kit::fillVertical(cr, m, h - m - lip, kit::lighter(face, 0.15), kit::darker(face, 0.1));
  kit::outline(cr, 5);
  cairo_new_path(cr);
  // The gloss starts 8 px below the face's top and covers 38% of its height, 34.2 px here. It is
  // translucent white, so it brightens any face colour without needing its own shade.
  kit::roundedRect(cr, m + 14, m + 8, w - 2 * m - 28, (h - 2 * m - lip) * 0.38, r * 0.7);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.3));
  cairo_fill(cr);
}

// Icons on round buttons: white with the outline ink, centred a little above the lip.
void whiteFill(cairo_t* cr, double ow) {
  // Works on the path the caller has just built, and leaves none behind, so an icon can call it
  // once per part without the parts joining. The outline goes on after the fill and so covers the
  // fill's edge.
  kit::setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  kit::outline(cr, ow);
  cairo_new_path(cr);
}

// The bars span -0.3 s to -0.1 s and 0.1 s to 0.3 s, so the gap is as wide as a bar. Both go into
// one path and are painted by one whiteFill.
void pauseIcon(cairo_t* cr, double cx, double cy, double s) {
  for (double dx : {-0.2, 0.2})
    kit::roundedRect(cr, cx + dx * s - s * 0.1, cy - s * 0.32, s * 0.2, s * 0.64, s * 0.05);
  whiteFill(cr, s * 0.07);
}

// One closed outline, clockwise from the roof's peak. The door is a notch in that outline, 0.16 s
// wide, and not a shape of its own, so the button's face shows through it.
void homeIcon(cairo_t* cr, double cx, double cy, double s) {
  kit::polygon(cr, {{cx, cy - s * 0.4},
                    {cx + s * 0.42, cy},
                    {cx + s * 0.28, cy},
                    {cx + s * 0.28, cy + s * 0.36},
                    {cx + s * 0.08, cy + s * 0.36},
                    {cx + s * 0.08, cy + s * 0.12},
                    {cx - s * 0.08, cy + s * 0.12},
                    {cx - s * 0.08, cy + s * 0.36},
                    {cx - s * 0.28, cy + s * 0.36},
                    {cx - s * 0.28, cy},
                    {cx - s * 0.42, cy}});
  whiteFill(cr, s * 0.07);
}

// The triangle reaches further right (0.36 s) than left (0.22 s) because its weight lies near the
// flat side. This puts its centroid only about 0.03 s from cx, so it looks centred. It is used on
// round buttons and again inside iconVideo.
void playIcon(cairo_t* cr, double cx, double cy, double s) {
  kit::polygon(
      cr, {{cx - s * 0.22, cy - s * 0.36}, {cx + s * 0.36, cy}, {cx - s * 0.22, cy + s * 0.36}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  whiteFill(cr, s * 0.07);
}

void retryIcon(cairo_t* cr, double cx, double cy, double s) {
  // The arc covers 315 degrees, from -63 to 252. Angles grow clockwise on screen because y points
  // down, and the gap is left at the upper right.
  double r = s * 0.28;
  // Starts the arc on its own, since cairo_arc would otherwise draw a line to it from any current
  // point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // An open arc can't be filled and outlined like the other icons, so it is stroked twice: ink at
  // 0.28 s, then white at 0.14 s over it. That leaves 0.07 s of ink on each side, the same width
  // whiteFill is given for the arrow head. The first stroke must preserve the path for the second.
  cairo_set_line_width(cr, s * 0.14 + 2 * s * 0.07);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.14);
  kit::setColor(cr, pal::kWhite);
  cairo_stroke(cr);
  // Arrow head at the end of the turn, pointing along it (clockwise).
  double a = kPi * 1.4;
  // (px, py) is the arc's end, (dx, dy) the unit direction of travel there and (nx, ny) the unit
  // direction outward from the centre. At 252 degrees travel is about (0.95, -0.31), right and
  // slightly up.
  double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
  double dx = -std::sin(a), dy = std::cos(a), nx = std::cos(a), ny = std::sin(a);
  // The tip lies 0.22 s ahead of the arc's end and the base 0.04 s behind it, 0.34 s wide. The
  // head comes after the strokes so that it lies over the arc's end.
  kit::polygon(cr, {{px + dx * s * 0.22, py + dy * s * 0.22},
                    {px + nx * s * 0.17 - dx * s * 0.04, py + ny * s * 0.17 - dy * s * 0.04},
                    {px - nx * s * 0.17 - dx * s * 0.04, py - ny * s * 0.17 - dy * s * 0.04}});
  whiteFill(cr, s * 0.07);
}

void plusIcon(cairo_t* cr, double cx, double cy, double s) {
  kit::plusSign(cr, cx, cy, s * 0.36, s * 0.11);
  whiteFill(cr, s * 0.07);
}

// Only adds the outline to the current path, so shieldIcon can paint it twice at different scales.
// It doesn't clear what is already there: call it with an empty path. The four curves run
// clockwise from the top point by way of the right shoulder, bottom tip and left shoulder, and
// mirror each other about cx.
void shieldPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s * 0.42);
  cairo_curve_to(cr, cx + s * 0.18, cy - s * 0.32, cx + s * 0.3, cy - s * 0.32, cx + s * 0.38,
                 cy - s * 0.32);
  cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.05, cx + s * 0.26, cy + s * 0.3, cx, cy + s * 0.44);
  cairo_curve_to(cr, cx - s * 0.26, cy + s * 0.3, cx - s * 0.4, cy + s * 0.05, cx - s * 0.38,
                 cy - s * 0.32);
  cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.32, cx - s * 0.18, cy - s * 0.32, cx, cy - s * 0.42);
  cairo_close_path(cr);
}

void shieldIcon(cairo_t* cr, double cx, double cy, double s) {
  shieldPath(cr, cx, cy, s);
  whiteFill(cr, s * 0.07);
  // The same shape at 62% about the same centre leaves a white border around the blue, about 0.16
  // s at the top and 0.17 s at the bottom tip.
  shieldPath(cr, cx, cy, s * 0.62);
  kit::setColor(cr, kit::hex(0x3f8cff));
  cairo_fill(cr);
}

void speakerIcon(cairo_t* cr, double cx, double cy, double s) {
  kit::polygon(cr, {{cx - s * 0.36, cy - s * 0.12},
                    {cx - s * 0.18, cy - s * 0.12},
                    {cx + s * 0.04, cy - s * 0.34},
                    {cx + s * 0.04, cy + s * 0.34},
                    {cx - s * 0.18, cy + s * 0.12},
                    {cx - s * 0.36, cy + s * 0.12}});
  whiteFill(cr, s * 0.07);
  // Two sound waves on one centre, each spanning 0.8 radians (about 46 degrees) above and below
  // the horizontal. The smaller must come first, and its white ends at 0.18 + 0.035 = 0.215 s,
  // just short of the larger wave's ink, which starts at 0.32 - 0.1 = 0.22 s. Thicker strokes or
  // closer radii would make the second wave's ink eat into the first.
  for (double r : {0.18, 0.32}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.06, cy, s * r, -0.8, 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.2);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.07);
    kit::setColor(cr, pal::kWhite);
    cairo_stroke(cr);
  }
}

void musicIcon(cairo_t* cr, double cx, double cy, double s) {
  // Two notes joined by a beam.
  kit::polygon(cr, {{cx - s * 0.16, cy + s * 0.2},
                    {cx - s * 0.16, cy - s * 0.26},
                    {cx + s * 0.3, cy - s * 0.38},
                    {cx + s * 0.3, cy + s * 0.12},
                    {cx + s * 0.22, cy + s * 0.12},
                    {cx + s * 0.22, cy - s * 0.22},
                    {cx - s * 0.08, cy - s * 0.14},
                    {cx - s * 0.08, cy + s * 0.2}});
  whiteFill(cr, s * 0.07);
  // The heads are painted after the stems and each gets its own outline. The left head reaches x
  // -0.11 s, over the foot of the stem that spans -0.16 s to -0.08 s, so the two read as joined.
  kit::ellipse(cr, cx - s * 0.24, cy + s * 0.24, s * 0.13, s * 0.1);
  whiteFill(cr, s * 0.07);
  kit::ellipse(cr, cx + s * 0.14, cy + s * 0.16, s * 0.13, s * 0.1);
  whiteFill(cr, s * 0.07);
}

void vibrateIcon(cairo_t* cr, double cx, double cy, double s) {
  kit::roundedRect(cr, cx - s * 0.16, cy - s * 0.34, s * 0.32, s * 0.68, s * 0.07);
  whiteFill(cr, s * 0.07);
  // The blue screen is set high in the body, with 0.1 s of white above it and 0.18 s below.
  kit::roundedRect(cr, cx - s * 0.1, cy - s * 0.24, s * 0.2, s * 0.4, s * 0.03);
  kit::setColor(cr, kit::hex(0x3f8cff));
  cairo_fill(cr);
  // d mirrors the zigzag to each side of the phone: x starts 0.28 s out, clear of the body's edge
  // at 0.16 s, and each bend goes 0.07 s further out. As in retryIcon, a wide ink stroke under a
  // narrow white one makes the outline.
  for (double d : {-1.0, 1.0}) {
    double x = cx + d * s * 0.28;
    cairo_move_to(cr, x, cy - s * 0.2);
    cairo_line_to(cr, x + d * s * 0.07, cy - s * 0.1);
    cairo_line_to(cr, x, cy);
    cairo_line_to(cr, x + d * s * 0.07, cy + s * 0.1);
    cairo_line_to(cr, x, cy + s * 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.16);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.06);
    kit::setColor(cr, pal::kWhite);
    cairo_stroke(cr);
  }
}

// Builds a painter for a round button out of a face colour and an icon function. Both are captured
// by value because the painter runs after this call has returned. The icon gets its centre and one
// size: at 128 by 128 that is (64, 60.16) and 79.36, and the icon functions express their shapes
// as fractions of that size.
Painter roundWith(Color face, std::function<void(cairo_t*, double, double, double)> icon) {
  return [face, icon](cairo_t* cr, int w, int h) {
    icons::roundButton(cr, w, h, face);
    icon(cr, w / 2.0, h * 0.47, w * 0.62);
  };
}

void progressTrack(cairo_t* cr, int w, int h) {
  // The radius is half the height, which gives fully round ends: 42 px tall and radius 21 at a
  // height of 48. The gradient runs from dark at the top to lighter below, so the track looks
  // sunken, while progressFill runs the other way and looks raised.
  kit::roundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  kit::fillVertical(cr, 3, h - 3, kit::hex(0x0b1629), kit::hex(0x1f3252));
  kit::outline(cr, 5);
  cairo_new_path(cr);
}

void progressFill(cairo_t* cr, int w, int h, Color c) {
  // Inset to sit exactly inside the track's outline.
  double m = 8;
  // At a height of 48 the bar covers y 8 to 40 with radius 16. The inset is counted from the
  // picture's own edge, so it lines up with progressTrack only while both pictures are registered
  // at the same size, 512 by 48.
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2.0);
  kit::fillVertical(cr, m, h - m, kit::lighter(c, 0.2), kit::darker(c, 0.2));
  cairo_new_path(cr);
  kit::roundedRect(cr, m + 8, m + 3, w - 2 * m - 16, (h - 2 * m) * 0.32, (h - 2 * m) * 0.16);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.45));
  cairo_fill(cr);
}

void starIcon(cairo_t* cr, int w, int h, bool filled) {
  // Both states share this centre and outer radius, so a filled star can replace an empty one
  // without moving. They differ in colour, in the size of the inner star, and in the sparkle that
  // only the filled one has.
  double cx = w / 2.0, cy = h * 0.53, r = w * 0.46;
  kit::star(cr, cx, cy, r, r * 0.48, 5);
  if (filled) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    kit::shadeShape(cr, pal::kGold, w * 0.05);
    kit::star(cr, cx, cy, r * 0.55, r * 0.26, 5);
    kit::setColor(cr, kit::withAlpha(kit::lighter(pal::kGold, 0.5), 0.7));
    cairo_fill(cr);
    kit::sparkle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.28);
  } else {
    kit::fillVertical(cr, cy - r, cy + r, kit::hex(0x49506a), kit::hex(0x2a2f40));
    kit::outline(cr, w * 0.05);
    cairo_new_path(cr);
    kit::star(cr, cx, cy, r * 0.62, r * 0.3, 5);
    kit::setColor(cr, kit::withAlpha(kit::hex(0x1a1e2a), 0.6));
    cairo_fill(cr);
  }
}

// Chain links along x: flat rings alternate with links seen edge-on.
void chain(cairo_t* cr, int w, int h) {
  Color steel = kit::hex(0xaab4c0);
  // Neighbouring links overlap by 22% of a link. In the 256 by 64 picture a link is 70.4 px long
  // and the step is 54.9.
  double cy = h / 2.0, linkW = h * 1.1, step = linkW * 0.78;
  // The first centre is at x 7.7 in the 256 by 64 picture, so that link starts left of the edge,
  // and the loop goes on until a centre reaches w + step. The chain therefore runs off both ends
  // instead of stopping inside the picture.
  for (double x = linkW / 2 - step / 2; x < w + step; x += step) {
    bool flat = static_cast<int>(std::lround((x - linkW / 2) / step)) % 2 == 0;
    if (flat) {
      // Two ellipses in one path and the even-odd rule make a ring, 35.2 by 21.8 px outside and
      // about 25 by 10.2 inside at a height of 64. The hole keeps whatever was painted there
      // before.
      kit::ellipse(cr, x, cy, linkW / 2, h * 0.34);
      kit::ellipse(cr, x, cy, linkW / 2 - h * 0.16, h * 0.16);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      kit::fillVertical(cr, cy - h * 0.34, cy + h * 0.34, kit::lighter(steel, 0.35),
                        kit::darker(steel, 0.35));
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      kit::outline(cr, 3);
      cairo_new_path(cr);
    } else {
      kit::roundedRect(cr, x - linkW / 2, cy - h * 0.1, linkW, h * 0.2, h * 0.1);
      kit::shadeShape(cr, kit::darker(steel, 0.1), 3);
    }
  }
}

// Two chains crossed over a card, with a padlock where they meet.
void chainsCross(cairo_t* cr, int w, int h) {
  // The angles are about 41 degrees either way. Each pass saves and restores the context, or the
  // second chain would be turned from the first one's position instead of from the upright.
  for (double angle : {0.72, -0.72}) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, angle);
    // Cairo applies the latest transform to the coordinates first: the chain is centred on the
    // origin, then turned, then moved to the picture's middle. It is 1.5 times the width, 384 px
    // for 256. Turned by 0.72 radians it reaches about 144 px sideways from the centre, past the
    // edge at 128.
    cairo_translate(cr, -w * 0.75, -h * 0.09);
    chain(cr, static_cast<int>(w * 1.5), static_cast<int>(h * 0.18));
    cairo_restore(cr);
  }
  // Painted last so that it covers the crossing of the chains.
  icons::padlock(cr, w / 2.0, h * 0.54, w * 0.34);
}

void noticeBox(cairo_t* cr, int w, int h) {
  // At a height of 200 the shadow covers y 10 to 194 and the box y 6 to 190, so a 4 px strip shows
  // below. The box is 95% opaque, so a little of the shadow and of the background also comes
  // through it.
  kit::roundedRect(cr, 6, 10, w - 12, h - 16, 36);
  kit::setColor(cr, kit::withAlpha(pal::kShadow, 0.5));
  cairo_fill(cr);
  kit::roundedRect(cr, 6, 6, w - 12, h - 16, 36);
  kit::fillVertical(cr, 6, h - 10, kit::withAlpha(kit::hex(0x24385c), 0.95),
                    kit::withAlpha(kit::hex(0x121d33), 0.95));
  // Both strokes follow the same path, the narrow one over the wide gold one, which leaves a thin
  // line within the gold border. In the other order the gold would hide it.
  kit::outline(cr, 6, pal::kGold);
  kit::outline(cr, 2);
  cairo_new_path(cr);
  kit::roundedRect(cr, 18, 16, w - 36, (h - 16) * 0.3, 24);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.08));
  cairo_fill(cr);
}

void ribbon(cairo_t* cr, int w, int h, Color c) {
  // For 640 by 140 the tail is 76.8 px, the band 86.8 px tall and its top at y 16.8. The painting
  // order gives the depth: tails, then folds, then the band over their inner ends.
  double tail = w * 0.12, band = h * 0.62, top = h * 0.12;
  // Folded tails behind the band.
  for (double side : {-1.0, 1.0}) {
    // A tail runs from the picture's edge to 1.6 tails in, which is 122.9 px. The band starts at
    // 76.8 px, so their overlap hides the tail's inner end. The fifth point of the polygon lies
    // 0.45 tail (34.6 px) inward from the edge and cuts the swallowtail notch on either side.
    double x0 = side < 0 ? 0 : w, x1 = side < 0 ? tail * 1.6 : w - tail * 1.6;
    kit::polygon(cr, {{x0, top + h * 0.22},
                      {x1, top + h * 0.22},
                      {x1, top + h * 0.22 + band},
                      {x0, top + h * 0.22 + band},
                      {x0 - side * tail * 0.45, top + h * 0.22 + band / 2}});
    kit::shadeShape(cr, kit::darker(c, 0.3), 4);
    // The fold where the band turns back into the tail.
    double xb = side < 0 ? tail : w - tail;
    // This dark triangle hangs below the band's lower edge, from y 103.6 down to 134.4 where the
    // tail ends, and joins the raised band to the lower tail.
    kit::polygon(cr, {{xb, top + band}, {x1, top + band}, {x1, top + band + h * 0.22}});
    kit::shadeShape(cr, kit::darker(c, 0.55), 4);
  }
  kit::roundedRect(cr, tail, top, w - 2 * tail, band, 12);
  kit::shadeShape(cr, c, 5);
  cairo_move_to(cr, tail + 16, top + 12);
  cairo_line_to(cr, w - tail - 16, top + 12);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.4));
  cairo_stroke(cr);
}

void toggle(cairo_t* cr, int w, int h, bool on) {
  // For 160 by 80 the radius is 36. When on, the knob is centred at x 120 and the tick at 43.6;
  // when off, the knob is at 40 and the cross at 116.4. The mark takes the end the knob leaves
  // free, so the state can be read from position and sign as well as from colour.
  double m = 4, r = (h - 2 * m) / 2.0;
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  Color track = on ? pal::kGreen : kit::hex(0x7b8190);
  kit::fillVertical(cr, m, h - m, kit::darker(track, 0.3), kit::lighter(track, 0.05));
  kit::outline(cr, 4);
  cairo_new_path(cr);
  double kx = on ? w - m - r : m + r;
  kit::circle(cr, kx, h / 2.0, r - 6);
  kit::shadeShape(cr, kit::hex(0xf4f6fa), 4);
  double mx = on ? m + r * 1.1 : w - m - r * 1.1;
  if (on) {
    icons::checkMark(cr, mx, h / 2.0, r * 0.9, pal::kWhite);
  } else {
    icons::cross(cr, mx, h / 2.0, r * 0.9, kit::hex(0xd5d9e0));
  }
}

void offMark(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.4;
  // Two circles under the even-odd rule give a ring that is open in the middle, so the mark can
  // lie over another icon without hiding it. The fill rule is put back before the bar is painted.
  kit::circle(cr, cx, cy, r);
  kit::circle(cr, cx, cy, r * 0.74);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  kit::setColor(cr, pal::kRed);
  cairo_fill_preserve(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  kit::outline(cr, w * 0.03);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A negative angle turns anticlockwise on screen, so the bar rises from lower left to upper
  // right. Its ends lie 0.8 r from the centre, between the ring's inner edge at 0.74 r and its
  // outer edge at r, so they rest on the ring and don't stick out.
  cairo_rotate(cr, -kPi / 4);
  cairo_rectangle(cr, -r * 0.8, -r * 0.13, r * 1.6, r * 0.26);
  kit::setColor(cr, pal::kRed);
  cairo_fill_preserve(cr);
  kit::outline(cr, w * 0.03);
  cairo_restore(cr);
  cairo_new_path(cr);
}

void levelButton(cairo_t* cr, int w, int h, Color face, bool locked) {
  // Built like button, with a lip under a face and a gloss, but with a fixed radius of 30. At 160
  // px the lip's rectangle covers y 18 to 152 and the face y 8 to 142. The padlock comes last,
  // over the gloss, and only when locked.
  double m = 8, lip = 10;
  kit::roundedRect(cr, m, m + lip, w - 2 * m, h - 2 * m - lip, 30);
  kit::setColor(cr, kit::darker(face, 0.4));
  cairo_fill_preserve(cr);
  kit::outline(cr, 5);
  cairo_new_path(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m - lip, 30);
  kit::fillVertical(cr, m, h - m - lip, kit::lighter(face, 0.2), kit::darker(face, 0.1));
  kit::outline(cr, 5);
  cairo_new_path(cr);
  kit::roundedRect(cr, m + 12, m + 8, w - 2 * m - 24, h * 0.2, 16);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.3));
  cairo_fill(cr);
  if (locked) icons::padlock(cr, w / 2.0, h * 0.5, w * 0.36);
}

void selectMarker(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.44;
  kit::circle(cr, cx, cy, r);
  kit::shadeShape(cr, pal::kGreen, w * 0.05);
  icons::checkMark(cr, cx, cy + h * 0.02, w * 0.62, pal::kWhite);
}

void readyMarker(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.44;
  kit::circle(cr, cx, cy, r);
  kit::shadeShape(cr, pal::kGreen, w * 0.06);
  cairo_save(cr);
  // The origin is moved to the centre so that the glyph can be drawn at (0, 0) and turn in place.
  // With direction 1 it points right, and the quarter turn anticlockwise makes it point up;
  // pointer uses the opposite turn to point down.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -kPi / 2);
  icons::arrowGlyph(cr, 0, 0, w * 0.6, 1, pal::kWhite);
  cairo_restore(cr);
}

void badge(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  kit::circle(cr, cx, cy, r);
  kit::shadeShape(cr, pal::kRed, w * 0.07);
  kit::label(cr, "!", cx, cy, h * 0.6, pal::kWhite);
}

void tab(cairo_t* cr, int w, int h, bool active) {
  Color c = active ? kit::hex(0xffb43a) : kit::hex(0x5b7aa6);
  double r = 26;
  // The sides run straight to the picture's lower edge and only the top corners are rounded, so
  // the tab can stand flush on what lies below it. Each arc begins where the path has arrived, (4,
  // 30) for the first, and cairo adds the straight top edge between the two by itself.
  cairo_move_to(cr, 4, h);
  cairo_line_to(cr, 4, r + 4);
  cairo_arc(cr, 4 + r, 4 + r, r, kPi, 1.5 * kPi);
  cairo_arc(cr, w - 4 - r, 4 + r, r, 1.5 * kPi, 2 * kPi);
  cairo_line_to(cr, w - 4, h);
  cairo_close_path(cr);
  kit::shadeShape(cr, c, 5);
}

void divider(cairo_t* cr, int w, int h) {
  // A long lozenge: at 512 by 24 it is 20 px thick in the middle and tapers to points 4 px from
  // the left and right edges.
  kit::polygon(cr, {{4, h / 2.0}, {w / 2.0, 2}, {w - 4.0, h / 2.0}, {w / 2.0, h - 2.0}});
  kit::fillVertical(cr, 0, h, kit::lighter(pal::kGold, 0.3), kit::darker(pal::kGold, 0.3));
  kit::outline(cr, 2);
  cairo_new_path(cr);
}

void pointer(cairo_t* cr, int w, int h) {
  // A bouncing tutorial arrow pointing down.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, kPi / 2);
  icons::arrowGlyph(cr, 0, 0, w * 0.86, 1, kit::hex(0xffe14d));
  cairo_restore(cr);
}

void shine(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.5;
  // Sixteen wedges, 22.5 degrees apart and each 0.18 radians (about 10 degrees) wide, so the rays
  // take a little under half of the circle. All go into one path and are painted together below.
  for (int i = 0; i < 16; ++i) {
    double a = i * kPi / 8;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
    cairo_close_path(cr);
  }
  // The colour fades to zero alpha at radius r, where the wedges end, so the rays have no visible
  // rim. The glow comes afterwards and softens the centre, where the wedges meet.
  kit::fillRadial(cr, cx, cy, r, kit::withAlpha(kit::hex(0xfff3a8), 0.85),
                  kit::withAlpha(kit::hex(0xffd24a), 0));
  cairo_new_path(cr);
  kit::glow(cr, cx, cy, r * 0.55, kit::withAlpha(kit::hex(0xfff6c8), 0.8));
}

void logo(cairo_t* cr, int w, int h) {
  // A bow arching over the name, an arrow under it, then the name in gold with a thick ink edge.
  double cx = w / 2.0;
  // At 1000 by 360 the radius is 606 and the centre is at y 634.8, far below the picture, which
  // puts the top of the bow at y 28.8.
  double bowR = w * 0.606, bowCy = h * 0.08 + bowR;
  // The angles aim at points 420 px left and right of the middle at y 198. Those are also about
  // 606 px from the centre, so the arc really ends there. This holds only for the present ratio of
  // width to height; with another, the angles would still point that way but the ends would land
  // elsewhere.
  double a0 = std::atan2(h * 0.55 - bowCy, -w * 0.42) + 2 * kPi;
  double a1 = std::atan2(h * 0.55 - bowCy, w * 0.42) + 2 * kPi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, bowCy, bowR, a0, a1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Ink at 34 px under wood at 20 leaves 7 px of ink on each side. These widths are fixed pixels
  // and don't follow the picture's size.
  cairo_set_line_width(cr, 34);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 20);
  kit::setColor(cr, kit::hex(0x9a5b2c));
  cairo_stroke(cr);
  icons::arrow(cr, w * 0.08, w * 0.94, h * 0.86, 14, 3);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.5);
  cairo_text_extents_t ext;
  // The first measurement only serves to find the size. If the name came out 1000 px wide, the
  // factor would be 0.86 and the font size 180 * 0.86 = 154.8. The minimum with 1.0 lets the name
  // shrink but never grow. The measured text must be the same as the text drawn below.
  cairo_text_extents(cr, "BOWRIDER", &ext);
  // Fit the name inside the picture with a margin for its outline.
  cairo_set_font_size(cr, h * 0.5 * std::min(1.0, w * 0.86 / ext.width));
  // The extents belong to the font size in force when they were taken, so they have to be read
  // again before the name is placed.
  cairo_text_extents(cr, "BOWRIDER", &ext);
  // Centres the inked letters and not the text's advance box, by taking off the bearings. With a
  // width of 860 and an x bearing of 10, tx = 500 - 430 - 10 = 60 and the ink starts at 70. The
  // ink's vertical middle lands at 0.55 h, which is 198.
  double tx = cx - ext.width / 2 - ext.x_bearing, ty = h * 0.55 - ext.height / 2 - ext.y_bearing;
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, "BOWRIDER");
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline is stroked before the fill here, because a 22 px stroke on top would swallow much
  // of the letters. The gold then covers its inner half and leaves 11 px of ink outside.
  cairo_set_line_width(cr, 22);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  // The y bearing is measured from the baseline and is negative for letters above it, so this is
  // the ink's top. The gradient therefore spans exactly the letters' height.
  double top = ty + ext.y_bearing;
  kit::fillVertical(cr, top, top + ext.height, kit::hex(0xfff2a0), kit::hex(0xf08a1c));
  cairo_new_path(cr);
}

void iconSword(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  // The sword is drawn upright around the origin, blade up, and this transform moves it to the
  // middle and leans it to the upper left. The blade, guard, grip and pommel follow each other
  // down the y axis, and each later part covers the edge of the one before.
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, -kPi / 4);
  double s = w;
  kit::polygon(cr, {{-s * 0.05, -s * 0.02},
                    {-s * 0.05, -s * 0.36},
                    {0, -s * 0.46},
                    {s * 0.05, -s * 0.36},
                    {s * 0.05, -s * 0.02}});
  kit::shadeShape(cr, kit::hex(0xdfe6ee), s * 0.035);
  kit::roundedRect(cr, -s * 0.2, -s * 0.02, s * 0.4, s * 0.08, s * 0.04);
  kit::shadeShape(cr, pal::kGold, s * 0.035);
  kit::roundedRect(cr, -s * 0.04, s * 0.06, s * 0.08, s * 0.24, s * 0.03);
  kit::shadeShape(cr, kit::hex(0x8a4b25), s * 0.035);
  kit::circle(cr, 0, s * 0.34, s * 0.06);
  kit::shadeShape(cr, pal::kGold, s * 0.035);
  cairo_restore(cr);
}

void iconGift(cairo_t* cr, int w, int h) {
  double s = w;
  Color box = kit::hex(0xe8434f), ribbonC = pal::kGold;
  // Painted from back to front: box, lid, ribbon, loops, knot. The lid ends at 0.46 s, below the
  // box's top at 0.42 s, so no gap can show between them. Positions in both directions come from
  // the width alone, so the icon needs a square picture.
  kit::roundedRect(cr, s * 0.16, s * 0.42, s * 0.68, s * 0.46, s * 0.05);
  kit::shadeShape(cr, box, s * 0.035);
  kit::roundedRect(cr, s * 0.1, s * 0.3, s * 0.8, s * 0.16, s * 0.04);
  kit::shadeShape(cr, kit::lighter(box, 0.1), s * 0.035);
  cairo_rectangle(cr, s * 0.44, s * 0.3, s * 0.12, s * 0.58);
  kit::shadeShape(cr, ribbonC, s * 0.03);
  for (double d : {-1.0, 1.0}) {
    // The loops are 0.13 s in half-width and centred 0.13 s to each side, so they just touch in
    // the middle. The knot painted next covers that spot.
    kit::ellipse(cr, s * 0.5 + d * s * 0.13, s * 0.22, s * 0.13, s * 0.08);
    kit::shadeShape(cr, ribbonC, s * 0.03);
  }
  kit::circle(cr, s * 0.5, s * 0.27, s * 0.06);
  kit::shadeShape(cr, ribbonC, s * 0.03);
  (void)h;
}

void iconTarget(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  static const Color rings[] = {kit::hex(0xf4f1e8), kit::hex(0xe94b3c), kit::hex(0xf4f1e8),
                                kit::hex(0xe94b3c)};
  // The largest disc comes first, since each later one covers the middle of the one before and
  // leaves only a ring of it. The radii are 0.44, 0.34, 0.24 and 0.14 of the width. The count must
  // match the number of colours in the table.
  for (int i = 0; i < 4; ++i) {
    kit::circle(cr, cx, cy, w * (0.44 - i * 0.1));
    kit::setColor(cr, rings[i]);
    cairo_fill_preserve(cr);
    kit::outline(cr, w * 0.025);
    cairo_new_path(cr);
  }
  kit::circle(cr, cx, cy, w * 0.06);
  kit::shadeShape(cr, pal::kGold, w * 0.02);
}

void iconClock(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  kit::circle(cr, cx, cy, r);
  kit::shadeShape(cr, pal::kBlue, w * 0.05);
  kit::circle(cr, cx, cy, r * 0.76);
  kit::fillVertical(cr, cy - r, cy + r, kit::hex(0xffffff), kit::hex(0xdde6f0));
  kit::outline(cr, w * 0.02);
  cairo_new_path(cr);
  // Both hands are one bent line through the centre, so the round join there serves as the pivot.
  // The long hand points to twelve and is 0.56 r long; the other is about 0.43 r and points to
  // about four.
  cairo_move_to(cr, cx, cy - r * 0.56);
  cairo_line_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.38, cy + r * 0.2);
  cairo_set_line_width(cr, w * 0.06);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke(cr);
}

void iconVideo(cairo_t* cr, int w, int h) {
  kit::roundedRect(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.6, w * 0.12);
  kit::shadeShape(cr, kit::hex(0x9b4dff), w * 0.04);
  playIcon(cr, w * 0.52, h * 0.5, w * 0.6);
}

void iconSkull(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, s = w;
  cairo_new_sub_path(cr);
  // The arc runs from 153 to 387 degrees over the top of the head and leaves the lower part open.
  // The lines then narrow from the cheeks to a flat jaw 0.4 s wide.
  cairo_arc(cr, cx, h * 0.42, s * 0.34, kPi * 0.85, kPi * 2.15);
  cairo_line_to(cr, cx + s * 0.2, h * 0.8);
  cairo_line_to(cr, cx - s * 0.2, h * 0.8);
  cairo_close_path(cr);
  kit::shadeShape(cr, kit::hex(0xf1ede2), s * 0.04);
  for (double d : {-1.0, 1.0}) {
    kit::ellipse(cr, cx + d * s * 0.13, h * 0.46, s * 0.09, s * 0.1);
    kit::setColor(cr, pal::kOutline);
    cairo_fill(cr);
  }
  kit::polygon(cr, {{cx, h * 0.56}, {cx + s * 0.05, h * 0.64}, {cx - s * 0.05, h * 0.64}});
  // No colour is set for the nose: it uses the ink left as the source by the last eye, so it has
  // to stay directly after that loop.
  cairo_fill(cr);
}

// A global object whose function appends this file's pictures to the list it is given. A new
// picture appears only once it has a line here.
art::Registrar reg([](art::SpriteList& out) {
  // Puts the common folder in front of the name and hands the painter over. It holds the list by
  // reference, which is fine because it is used only while this function runs.
  auto add = [&out](const std::string& name, int w, int h, Painter p) {
    out.push_back({"Sprites\\UI\\" + name, w, h, std::move(p)});
  };
  struct PanelColors {
    const char* name;
    Color rim, face;
  };
  const PanelColors panels[] = {
      {"PanelGray", kit::hex(0x8a93a3), kit::hex(0xd9dee6)},
      {"PanelBlue", kit::hex(0x2f6fc0), kit::hex(0x8cc4f5)},
      {"PanelGreen", kit::hex(0x3e9a3a), kit::hex(0xa6e28a)},
      {"PanelOrange", kit::hex(0xe0781e), kit::hex(0xffd08a)},
      {"PanelRed", kit::hex(0xc23a36), kit::hex(0xf59a8f)},
      {"PanelPurple", kit::hex(0x7a3fc0), kit::hex(0xc9a6f5)},
      {"PanelDark", kit::hex(0x1d2a44), kit::hex(0x33476b)},
      {"PanelWood", kit::hex(0x7a4a24), kit::hex(0xc98e54)},
      {"PanelCream", kit::hex(0xc9a36a), kit::hex(0xfff4dc)},
  };
  for (const PanelColors& p : panels) {
    // The painters are called after this function has ended and its table is gone, so each one
    // takes its own copies of the colours and no reference into the table. The button loop below
    // does the same.
    Color rim = p.rim, face = p.face;
    add(p.name, kPanel, kPanel,
        [rim, face](cairo_t* cr, int w, int h) { panel(cr, w, h, rim, face); });
  }
  add("FrameGold", kPanel, kPanel, [](cairo_t* cr, int w, int h) { frame(cr, w, h, pal::kGold); });
  add("FrameSilver", kPanel, kPanel,
      [](cairo_t* cr, int w, int h) { frame(cr, w, h, kit::hex(0xc9d2dc)); });
  add("FrameWood", kPanel, kPanel, [](cairo_t* cr, int w, int h) { frame(cr, w, h, pal::kWood); });

  struct ButtonColor {
    const char* name;
    Color face;
  };
  const ButtonColor buttons[] = {{"ButtonGreen", pal::kGreen},         {"ButtonBlue", pal::kBlue},
                                 {"ButtonOrange", pal::kOrange},       {"ButtonRed", pal::kRed},
                                 {"ButtonPurple", kit::hex(0x9b4dff)}, {"ButtonGray", pal::kGray}};
  for (const ButtonColor& b : buttons) {
    Color face = b.face;
    add(b.name, kButtonW, kButtonH, [face](cairo_t* cr, int w, int h) { button(cr, w, h, face); });
  }
  add("ButtonClose", kRound, kRound,
      roundWith(pal::kRed, [](cairo_t* cr, double x, double y, double s) {
        icons::cross(cr, x, y, s, pal::kWhite);
      }));
  add("ButtonPause", kRound, kRound, roundWith(pal::kBlue, pauseIcon));
  add("ButtonSettings", kRound, kRound,
      roundWith(pal::kBlue, [](cairo_t* cr, double x, double y, double s) {
        icons::gear(cr, x, y, s * 0.42, 8, pal::kWhite);
      }));
  add("ButtonBack", kRound, kRound,
      roundWith(pal::kOrange, [](cairo_t* cr, double x, double y, double s) {
        icons::arrowGlyph(cr, x, y, s * 0.8, -1, pal::kWhite);
      }));
  add("ButtonNext", kRound, kRound,
      roundWith(pal::kOrange, [](cairo_t* cr, double x, double y, double s) {
        icons::arrowGlyph(cr, x, y, s * 0.8, 1, pal::kWhite);
      }));
  add("ButtonHome", kRound, kRound, roundWith(pal::kBlue, homeIcon));
  add("ButtonPlay", kRound, kRound, roundWith(pal::kGreen, playIcon));
  add("ButtonRetry", kRound, kRound, roundWith(pal::kGreen, retryIcon));
  add("ButtonPlus", kRound, kRound, roundWith(pal::kGreen, plusIcon));
  add("ButtonShield", kRound, kRound, roundWith(kit::hex(0x2d4f8a), shieldIcon));
  add("ButtonHeal", kRound, kRound,
      roundWith(pal::kGreen, [](cairo_t* cr, double x, double y, double s) {
        icons::heart(cr, x, y, s * 0.8, pal::kRed);
      }));
  add("ButtonSound", kRound, kRound, roundWith(pal::kBlue, speakerIcon));
  add("ButtonMusic", kRound, kRound, roundWith(pal::kBlue, musicIcon));
  add("ButtonVibrate", kRound, kRound, roundWith(pal::kBlue, vibrateIcon));
  add("ButtonVideo", kRound, kRound, roundWith(kit::hex(0x9b4dff), playIcon));
  add("IconOff", kIcon, kIcon, offMark);

  add("ProgressTrack", 512, 48, progressTrack);
  add("ProgressFillGreen", 512, 48,
      [](cairo_t* cr, int w, int h) { progressFill(cr, w, h, kit::hex(0x5fd35b)); });
  add("ProgressFillRed", 512, 48,
      [](cairo_t* cr, int w, int h) { progressFill(cr, w, h, pal::kRed); });
  add("ProgressFillGold", 512, 48,
      [](cairo_t* cr, int w, int h) { progressFill(cr, w, h, pal::kGold); });
  add("ProgressFillBlue", 512, 48,
      [](cairo_t* cr, int w, int h) { progressFill(cr, w, h, kit::hex(0x4fb8ff)); });

  add("StarFilled", kIcon, kIcon, [](cairo_t* cr, int w, int h) { starIcon(cr, w, h, true); });
  add("StarEmpty", kIcon, kIcon, [](cairo_t* cr, int w, int h) { starIcon(cr, w, h, false); });
  add("Lock", kIcon, kIcon,
      [](cairo_t* cr, int w, int h) { icons::padlock(cr, w / 2.0, h * 0.56, w * 0.62); });
  add("LockOpen", kIcon, kIcon,
      [](cairo_t* cr, int w, int h) { icons::padlock(cr, w / 2.0, h * 0.6, w * 0.56, true); });
  add("Chain", 256, 64, chain);
  add("Chains", kPanel, kPanel, chainsCross);

  add("IconGold", kIcon, kIcon,
      [](cairo_t* cr, int w, int h) { icons::coin(cr, w / 2.0, h / 2.0, w * 0.42); });
  add("IconDiamond", kIcon, kIcon,
      [](cairo_t* cr, int w, int h) { icons::diamond(cr, w / 2.0, h * 0.53, w * 0.44); });
  add("IconGoldPile", 256, 192, [](cairo_t* cr, int w, int h) {
    // Each row holds x and y as fractions of the picture and a size. Later coins cover earlier
    // ones, so the lower ones are listed first. The factor 0.75 is 192 / 256 and turns the size
    // into a fraction of the height: 0.2 gives 38.4 px.
    const double coins[][3] = {{0.24, 0.7, 0.2},  {0.76, 0.7, 0.2},  {0.5, 0.74, 0.22},
                               {0.36, 0.46, 0.2}, {0.64, 0.46, 0.2}, {0.5, 0.26, 0.18}};
    kit::dropShadow(cr, w / 2.0, h * 0.9, w * 0.42, h * 0.07);
    for (const auto& c : coins) icons::coin(cr, w * c[0], h * c[1], w * c[2] * 0.75);
  });
  add("IconDiamondPile", 256, 192, [](cairo_t* cr, int w, int h) {
    const double gems[][3] = {{0.26, 0.66, 0.17},
                              {0.74, 0.66, 0.17},
                              {0.5, 0.7, 0.2},
                              {0.38, 0.38, 0.16},
                              {0.62, 0.4, 0.16}};
    kit::dropShadow(cr, w / 2.0, h * 0.92, w * 0.42, h * 0.07);
    for (const auto& g : gems) icons::diamond(cr, w * g[0], h * g[1], w * g[2]);
  });
  add("IconHeart", kIcon, kIcon,
      [](cairo_t* cr, int w, int h) { icons::heart(cr, w / 2.0, h / 2.0, w * 0.84, pal::kRed); });
  add("IconSword", kIcon, kIcon, iconSword);
  add("IconArrow", kIcon, kIcon, [](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The arrow is laid along the x axis around the origin, from -0.44 w to 0.44 w, and then
    // turned so that its right end rises to the upper right.
    cairo_rotate(cr, -kPi / 4);
    icons::arrow(cr, -w * 0.44, w * 0.44, 0, w * 0.07, 1);
    cairo_restore(cr);
  });
  add("IconGift", kIcon, kIcon, iconGift);
  add("IconTarget", kIcon, kIcon, iconTarget);
  add("IconClock", kIcon, kIcon, iconClock);
  add("IconVideo", kIcon, kIcon, iconVideo);
  add("IconSkull", kIcon, kIcon, iconSkull);
  add("IconCheck", kIcon, kIcon, [](cairo_t* cr, int w, int h) {
    icons::checkMark(cr, w / 2.0, h / 2.0, w * 0.9, pal::kGreen);
  });

  add("NoticeBox", 640, 200, noticeBox);
  add("Ribbon", 640, 140, [](cairo_t* cr, int w, int h) { ribbon(cr, w, h, pal::kRed); });
  add("RibbonBlue", 640, 140, [](cairo_t* cr, int w, int h) { ribbon(cr, w, h, pal::kBlue); });
  add("ToggleOn", 160, 80, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, true); });
  add("ToggleOff", 160, 80, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, false); });
  // The three states share one painter and one size, so they can take each other's place in a
  // grid. Only the locked one gets the padlock.
  add("LevelButton", 160, 160,
      [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, pal::kBlue, false); });
  add("LevelButtonCurrent", 160, 160,
      [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, pal::kOrange, false); });
  add("LevelButtonLocked", 160, 160,
      [](cairo_t* cr, int w, int h) { levelButton(cr, w, h, kit::hex(0x6b7283), true); });
  add("SelectMarker", 96, 96, selectMarker);
  add("ReadyMarker", 64, 64, readyMarker);
  add("Badge", 48, 48, badge);
  add("TabOn", 240, 90, [](cairo_t* cr, int w, int h) { tab(cr, w, h, true); });
  add("TabOff", 240, 90, [](cairo_t* cr, int w, int h) { tab(cr, w, h, false); });
  add("Divider", 512, 24, divider);
  add("Pointer", 128, 128, pointer);
  add("Shine", 512, 512, shine);
  add("Logo", 1000, 360, logo);
});

}  // namespace
