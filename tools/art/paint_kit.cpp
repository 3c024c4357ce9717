// The shared drawing helpers every painter builds on.
#include "tools/art/paint_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace art::kit {

namespace {
// Turns colours, geometry and text into cairo calls. The shape helpers append closed sub-paths to
// the context's current path and paint nothing; fillVertical, fillRadial and outline then paint
// that path and keep it, so they can be chained on one shape. Larger helpers such as shadeShape
// and glow run the whole sequence and finish with an empty path. The context is the shared state:
// cairo_restore brings back source, line settings, clip and matrix, but never the path.
constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

void addStop(cairo_pattern_t* p, double offset, Color c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}
}  // namespace

Color hex(std::uint32_t rgb, double alpha) {
  // One byte per channel, scaled by 255: 0xff5a1f gives r = 1.0, g = 90/255 = 0.353, b = 31/255 =
  // 0.122. Bits above the low 24 are ignored.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color mix(Color a, Color b, double t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color lighter(Color c, double t) {
  Color m = mix(c, palette::kWhite, t);
  // mix blends alpha too, so without this a half transparent colour would come out more opaque.
  m.a = c.a;
  return m;
}

Color darker(Color c, double t) {
  Color m = mix(c, Color{0, 0, 0, 1}, t);
  m.a = c.a;
  return m;
}

Color withAlpha(Color c, double alpha) {
  c.a = alpha;
  return c;
}

void setColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Color elementColor(std::string_view element) {
  // Hues are spread round the wheel so no two elements read alike, even small.
  if (element == "Fire") return hex(0xff5a1f);
  if (element == "Ice") return hex(0x5fd8ff);
  if (element == "Metal") return hex(0xb4bfcc);
  if (element == "Nature") return hex(0x4fd34a);
  if (element == "Earth") return hex(0xb07a3c);
  if (element == "Dark") return hex(0x8a3de0);
  if (element == "Light") return hex(0xfff070);
  if (element == "Thunder") return hex(0x3f6bff);
  // Matching is exact and case counts, so "fire" ends up here.
  std::fprintf(stderr, "ART: error: unknown element '%.*s', painted gray\n",
               static_cast<int>(element.size()), element.data());
  return palette::kGray;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capped at half the shorter side so corners can't overlap: a 100 x 20 box asked for radius 36
  // gets 10. A negative radius gives square corners.
  double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  // cairo_arc first draws a line from the current point to its own start, so these four arcs,
  // clockwise from the top right, also make the straight edges.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would make the matrix singular and put the context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // Points are stored already transformed, so undoing the scale keeps the ellipse while a later
  // outline gets an even width.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points,
          double rotation) {
  points = std::max(points, 2);
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outerR : innerR;
    // y grows downward, so -kPi / 2 puts the first tip straight up. Tips and notches alternate: 4
    // points give 8 vertices, 45 degrees apart.
    double a = rotation - kPi / 2 + i * kPi / points;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  sides = std::max(sides, 3);
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    double a = rotation - kPi / 2 + i * 2 * kPi / sides;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
  if (points.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].first, points[0].second);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
  cairo_close_path(cr);
}

void plusSign(cairo_t* cr, double cx, double cy, double arm, double halfWidth) {
  double a = arm, b = halfWidth;
  polygon(cr, {{cx - b, cy - a},
               {cx + b, cy - a},
               {cx + b, cy - b},
               {cx + a, cy - b},
               {cx + a, cy + b},
               {cx + b, cy + b},
               {cx + b, cy + a},
               {cx - b, cy + a},
               {cx - b, cy + b},
               {cx - a, cy + b},
               {cx - a, cy - b},
               {cx - b, cy - b}});
}

void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  addStop(p, 0, top);
  addStop(p, 1, bottom);
  // The context holds its own reference, so the pattern can be destroyed below. The gradient stays
  // the current source until another is set.
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.001));
  addStop(p, 0, inner);
  addStop(p, 1, outer);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, double width, Color c) {
  if (width <= 0) return;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  setColor(cr, c);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

void shadeShape(cairo_t* cr, Color base, double outlineWidth) {
  // The clip and the band's fill both consume the path, so the outline at the end needs this copy.
  cairo_path_t* shape = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  fillVertical(cr, y0, y1, lighter(base, 0.12), darker(base, 0.18));
  // The lighter top band, clipped to the shape and inset so the outline stays crisp.
  cairo_save(cr);
  cairo_clip(cr);
  double h = y1 - y0;
  double inset = std::max(outlineWidth, 1.0);
  roundedRect(cr, x0 + inset, y0 + inset, (x1 - x0) - 2 * inset, h * 0.42, h * 0.2);
  setColor(cr, withAlpha(palette::kWhite, 0.22 * base.a));
  cairo_fill(cr);
  // The clip has to go before the outline, or the outer half of the stroke would be cut off.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  outline(cr, outlineWidth);
  cairo_new_path(cr);
}

void discUnion(cairo_t* cr, const std::vector<Disc>& discs, Color top, Color bottom,
               double outlineWidth, Color ink) {
  if (discs.empty()) return;
  double y0 = discs[0].y - discs[0].r, y1 = discs[0].y + discs[0].r;
  for (const Disc& d : discs) {
    y0 = std::min(y0, d.y - d.r);
    y1 = std::max(y1, d.y + d.r);
  }
  cairo_new_path(cr);
  if (outlineWidth > 0) {
    for (const Disc& d : discs) circle(cr, d.x, d.y, d.r);
    cairo_save(cr);
    // Doubled because the later fill covers the inner half: 3 asked for is stroked as 6 and 3
    // shows outside. The fill also hides arcs inside the union, which takes opaque colours.
    cairo_set_line_width(cr, outlineWidth * 2);
    setColor(cr, ink);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The stroke consumed the path, so it is rebuilt. The circles wind the same way, so overlaps
  // fill solid under cairo's default rule.
  for (const Disc& d : discs) circle(cr, d.x, d.y, d.r);
  fillVertical(cr, y0, y1, top, bottom);
  cairo_new_path(cr);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Filled while still scaled, so the round gradient stretches into the ellipse. The alpha
  // argument replaces kShadow's own 0.35.
  fillRadial(cr, 0, 0, 1, withAlpha(palette::kShadow, alpha), withAlpha(palette::kShadow, 0));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_save(cr);
  cairo_new_path(cr);
  circle(cr, cx, cy, r);
  fillRadial(cr, cx, cy, r, c, withAlpha(c, 0));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_save(cr);
  cairo_new_path(cr);
  // glow clears the path, so it has to come before the star is added.
  glow(cr, cx, cy, r * 0.6, withAlpha(c, 0.6 * c.a));
  star(cr, cx, cy, r, r * 0.18, 4);
  setColor(cr, c);
  cairo_fill(cr);
  circle(cr, cx, cy, r * 0.16);
  setColor(cr, withAlpha(palette::kWhite, c.a));
  cairo_fill(cr);
  cairo_restore(cr);
}

void label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Color fill,
           double outlineWidth) {
  std::string s(text);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  // Centres the inked box: with width 100, x_bearing 2 and cx 320, the pen starts at 268 and the
  // ink spans 270 to 370.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill covers the inner half of this stroke, leaving outlineWidth visible around the
    // letters.
    cairo_set_line_width(cr, outlineWidth * 2);
    setColor(cr, palette::kOutline);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art::kit
