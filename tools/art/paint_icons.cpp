// Small pictures several painters reuse: element emblems, gems, coins, diamonds, locks, glyphs.
#include "tools/art/paint_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::icons {

using kit::Color;
namespace pal = kit::palette;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Light comes from the upper left in every picture.
constexpr double kLightX = -0.55, kLightY = -0.83;

// Shades a facet by the direction it faces. The cosine and sine are multiplied with the light
// direction, giving about 1 when facing the light and -1 when turned away; boost shifts the result
// up. A facet facing straight up gets 0.83 and is lightened by 0.415, one facing down is darkened
// by about 0.37. The cap of 0.6 matters when boost takes the sum above 1.2.
Color litFacet(Color base, double angle, double boost = 0) {
  double lum = std::cos(angle) * kLightX + std::sin(angle) * kLightY + boost;
  return lum > 0 ? kit::lighter(base, std::min(0.6, 0.5 * lum)) : kit::darker(base, 0.45 * -lum);
}

using Pt = std::pair<double, double>;

// Since y grows downwards, angles run clockwise on the picture: 0 is right, kPi / 2 is the bottom
// and -kPi / 2 the top.
Pt onCircle(double cx, double cy, double r, double angle) {
  return {cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

void fillFacet(cairo_t* cr, const std::vector<Pt>& pts, Color c, Color line, double lineWidth) {
  kit::polygon(cr, pts);
  kit::setColor(cr, c);
  // The fill keeps the path so that the outline can trace the same polygon. The final new_path
  // stops this facet from joining the next one.
  cairo_fill_preserve(cr);
  kit::outline(cr, lineWidth, line);
  cairo_new_path(cr);
}

// Strokes the current path twice so a line reads as a filled, outlined shape.
void inkedStroke(cairo_t* cr, double width, Color fill, double outlineWidth) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outlineWidth > 0) {
    // The dark pass comes first and is wider by the outline on both sides. A width of 10 with an
    // outline of 2 gives 14 dark pixels under 10 coloured ones. With an outline of 0 this pass is
    // skipped.
    cairo_set_line_width(cr, width + 2 * outlineWidth);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, width);
  kit::setColor(cr, fill);
  // This stroke consumes the path. The restore below brings back line width, caps and colour, but
  // a cairo path is not part of the saved state.
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fills then outlines the current path (the path is left empty).
void inkedFill(cairo_t* cr, Color fill, double outlineWidth) {
  kit::setColor(cr, fill);
  // Filling before outlining lets the inner half of the line cover the fill's edge.
  cairo_fill_preserve(cr);
  kit::outline(cr, outlineWidth);
  cairo_new_path(cr);
}

// The emblem paths are drawn in a unit square around the origin, from about -0.5 to 0.5 with y
// downwards, and emblem scales them. This one starts at the bottom, climbs the left side to the
// main tip, dips to a smaller tongue on the right and returns.
void flamePath(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.48);
  cairo_curve_to(cr, -0.30, 0.48, -0.42, 0.20, -0.32, -0.02);
  cairo_curve_to(cr, -0.24, -0.20, -0.08, -0.24, -0.06, -0.48);
  cairo_curve_to(cr, 0.12, -0.32, 0.10, -0.18, 0.12, -0.10);
  cairo_curve_to(cr, 0.18, -0.18, 0.22, -0.24, 0.22, -0.32);
  cairo_curve_to(cr, 0.42, -0.08, 0.42, 0.22, 0.30, 0.36);
  cairo_curve_to(cr, 0.22, 0.44, 0.12, 0.48, 0, 0.48);
  cairo_close_path(cr);
}

void crescentPath(cairo_t* cr) {
  double r1 = 0.44, r2 = 0.36, c = 0.26;
  // Finds where the outer circle, radius r1 at the origin, meets the inner one, radius r2 shifted
  // right by c. They cross at x = 0.253 and y = 0.36 above and below the axis. The max keeps the
  // square root valid if changed radii no longer cross.
  double x = (r1 * r1 - r2 * r2 + c * c) / (2 * c);
  double y = std::sqrt(std::max(0.0, r1 * r1 - x * x));
  cairo_new_sub_path(cr);
  // The outer arc runs the long way round the left side, about 250 degrees from the lower crossing
  // to the upper. Adding 2 * kPi keeps its end angle above its start.
  cairo_arc(cr, 0, 0, r1, std::atan2(y, x), std::atan2(-y, x) + 2 * kPi);
  // Returns along the left side of the inner circle, in the opposite direction, to the lower
  // crossing. This hollows the shape out and leaves the horns pointing right.
  cairo_arc_negative(cr, c, 0, r2, std::atan2(-y, x - c), std::atan2(y, x - c));
  cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double r, int teeth) {
  double inner = r * 0.76;
  // One step holds a tooth and the valley after it. With 8 teeth it is 45 degrees: 28.8 for the
  // tooth's root, 18 for its tip and 16.2 for the valley.
  double step = 2 * kPi / teeth;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    double a = i * step - kPi / 2;
    // A tooth: flanks slightly narrower at the tip than at the root.
    Pt p0 = onCircle(cx, cy, inner, a - step * 0.32);
    Pt p1 = onCircle(cx, cy, r, a - step * 0.2);
    Pt p2 = onCircle(cx, cy, r, a + step * 0.2);
    Pt p3 = onCircle(cx, cy, inner, a + step * 0.32);
    if (i == 0)
      cairo_move_to(cr, p0.first, p0.second);
    else
      cairo_line_to(cr, p0.first, p0.second);
    cairo_line_to(cr, p1.first, p1.second);
    cairo_line_to(cr, p2.first, p2.second);
    cairo_line_to(cr, p3.first, p3.second);
    // The valley ends at 0.68 of a step, exactly where the next tooth begins, since 1 - 0.32 is
    // 0.68. Changing the root width means changing both numbers.
    cairo_arc(cr, cx, cy, inner, a + step * 0.32, a + step * 0.68);
  }
  cairo_close_path(cr);
  // The hole is drawn the other way round so it cuts out under the default winding rule.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, r * 0.34, 2 * kPi, 0);
  cairo_close_path(cr);
}
}  // namespace

// Builds the symbol's path in unit coordinates, paints it in canvas coordinates, then adds
// details. It starts by clearing the path, so a path the caller has pending is lost.
void emblem(cairo_t* cr, std::string_view element, double cx, double cy, double size, Color fill,
            double outlineWidth) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  // Marks symbols made of open lines, which have to be stroked because a fill would find no area.
  // Among the elements here that is Ice.
  bool stroked = false;
  if (element == "Fire") {
    flamePath(cr);
  } else if (element == "Ice") {
    for (int i = 0; i < 6; ++i) {
      // Six arms stand 60 degrees apart, the first pointing up. Each carries two twigs that start
      // at 0.26 of the size from the centre and lean about 52 degrees to either side.
      double a = i * kPi / 3 - kPi / 2;
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0.44 * std::cos(a), 0.44 * std::sin(a));
      Pt b = {0.26 * std::cos(a), 0.26 * std::sin(a)};
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, b.first, b.second);
        cairo_line_to(cr, b.first + 0.15 * std::cos(a + side * 0.9),
                      b.second + 0.15 * std::sin(a + side * 0.9));
      }
    }
    stroked = true;
  } else if (element == "Metal") {
    gearPath(cr, 0, 0, 0.47, 8);
  } else if (element == "Nature") {
    cairo_move_to(cr, -0.36, 0.36);
    cairo_curve_to(cr, -0.46, -0.16, -0.04, -0.46, 0.44, -0.44);
    cairo_curve_to(cr, 0.46, 0.04, 0.16, 0.46, -0.36, 0.36);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.36, 0.36);
    cairo_line_to(cr, -0.47, 0.47);
    cairo_line_to(cr, -0.42, 0.47);
    cairo_line_to(cr, -0.33, 0.39);
    cairo_close_path(cr);
  } else if (element == "Earth") {
    kit::polygon(cr, {{-0.48, 0.38}, {-0.22, -0.12}, {-0.08, 0.04}, {0.12, -0.42}, {0.48, 0.38}});
  } else if (element == "Dark") {
    // Turns the crescent about 34 degrees anticlockwise, so its opening faces the upper right,
    // where the small star is added later.
    cairo_rotate(cr, -0.6);
    crescentPath(cr);
  } else if (element == "Light") {
    kit::star(cr, 0, 0, 0.5, 0.3, 8);
  } else if (element == "Thunder") {
    kit::polygon(cr, {{-0.04, -0.48},
                      {0.28, -0.48},
                      {0.06, -0.10},
                      {0.30, -0.10},
                      {-0.20, 0.50},
                      {-0.04, 0.06},
                      {-0.28, 0.06}});
  } else {
    // A name that matches no branch gets a plain disc, so the picture is never left without a
    // symbol.
    kit::circle(cr, 0, 0, 0.4);
  }
  // Cairo transforms points as they are added, so the path keeps its size when the matrix is put
  // back. Line widths follow the matrix in force at the stroke; without this reset they would be
  // multiplied by size.
  cairo_set_matrix(cr, &saved);
  if (stroked) {
    inkedStroke(cr, size * 0.1, fill, outlineWidth);
  } else {
    inkedFill(cr, fill, outlineWidth);
  }
  // Inner details in the outline ink keep the symbols readable when filled flat.
  cairo_translate(cr, cx, cy);
  // The unit scale is gone by now and only the shift to the centre applies, so the coordinates
  // below are multiplied by size while the line widths stay in canvas units.
  if (element == "Nature") {
    cairo_move_to(cr, -0.30 * size, 0.30 * size);
    cairo_curve_to(cr, -0.05 * size, 0.02 * size, 0.12 * size, -0.14 * size, 0.34 * size,
                   -0.34 * size);
    // The minimum of 1 means that the vein is drawn even when the caller asks for an outline of 0.
    kit::outline(cr, std::max(1.0, outlineWidth * 0.8));
  } else if (element == "Light") {
    kit::circle(cr, 0, 0, 0.2 * size);
    kit::outline(cr, std::max(1.0, outlineWidth * 0.8));
  } else if (element == "Earth") {
    // The snow line begins at the summit and zigzags between the peak's flanks. At y = -0.18 the
    // flanks lie at about x = 0.016 and 0.228, so the ends at 0.02 and 0.24 meet them closely.
    cairo_move_to(cr, 0.12 * size, -0.42 * size);
    cairo_line_to(cr, 0.02 * size, -0.18 * size);
    cairo_line_to(cr, 0.14 * size, -0.10 * size);
    cairo_line_to(cr, 0.24 * size, -0.18 * size);
    kit::outline(cr, std::max(1.0, outlineWidth * 0.8));
  } else if (element == "Dark") {
    // The star sits in the hollow of the turned crescent, clear of its body.
    kit::star(cr, 0.26 * size, -0.30 * size, 0.12 * size, 0.04 * size, 4);
    inkedFill(cr, fill, outlineWidth * 0.6);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void gem(cairo_t* cr, std::string_view element, int level, double cx, double cy, double radius) {
  // Clamping makes the choices below complete: level 0 is painted as 1 and level 5 as 3.
  level = std::clamp(level, 1, 3);
  Color base = kit::elementColor(element);
  Color line = kit::withAlpha(kit::darker(base, 0.5), 0.55);
  double lineWidth = std::max(1.0, radius * 0.025);
  cairo_save(cr);
  cairo_new_path(cr);
  // The glow is painted before the facets, so it shows around the stone and not over it.
  if (level == 3)
    kit::glow(cr, cx, cy, radius * 1.45, kit::withAlpha(kit::lighter(base, 0.3), 0.6));

  // Finer cuts for higher levels: hexagon, octagon, then a twelve-sided brilliant.
  const int sides = level == 1 ? 6 : level == 2 ? 8 : 12;
  // The octagon is turned by half a step, 22.5 degrees, to lie with a flat edge on top. The
  // hexagon and the twelve-sided cut keep a corner there.
  const double rot = level == 2 ? -kPi / 8 : 0;
  const double step = 2 * kPi / sides;
  const double tableR = radius * (level == 1 ? 0.56 : 0.5);
  const double midR = radius * (level == 1 ? 0.56 : 0.8);
  // The table is moved up a little and the middle ring by half as much, which makes the facets
  // below the table taller than those above it.
  const double tableDy = -radius * 0.06;
  std::vector<Pt> outer, table, mid;
  for (int i = 0; i < sides; ++i) {
    double a = -kPi / 2 + rot + i * step;
    outer.push_back(onCircle(cx, cy, radius, a));
    table.push_back(onCircle(cx, cy + tableDy, tableR, a));
    // The middle ring's points lie half a step on, between two corners, which gives the higher
    // levels their triangles and kites.
    mid.push_back(onCircle(cx, cy + tableDy * 0.5, midR, a + step / 2));
  }
  for (int i = 0; i < sides; ++i) {
    // The next and previous corners wrap around. Adding sides before the remainder keeps the index
    // from going negative: for i = 0 and 8 sides, p is 7.
    int n = (i + 1) % sides, p = (i + sides - 1) % sides;
    double a = -kPi / 2 + rot + i * step;
    if (level == 1) {
      // The simple cut has one four-cornered facet per side, between the rim and the table, and
      // does not use the middle ring. It is shaded by the direction of the side's middle.
      fillFacet(cr, {outer[i], outer[n], table[n], table[i]}, litFacet(base, a + step / 2), line,
                lineWidth);
      continue;
    }
    // Three facets fill one side without gaps: a triangle at the rim, a kite at the corner and a
    // triangle at the table. Their boosts of 0, 0.1 and 0.3 brighten the stone towards its centre.
    // Eight sides give 24 facets, twelve give 36.
    fillFacet(cr, {outer[i], outer[n], mid[i]}, litFacet(base, a + step / 2), line, lineWidth);
    fillFacet(cr, {mid[p], outer[i], mid[i], table[i]}, litFacet(base, a, 0.1), line, lineWidth);
    fillFacet(cr, {table[i], mid[i], table[n]}, litFacet(base, a + step / 2, 0.3), line, lineWidth);
  }
  // The table: bright, with one diagonal reflection.
  kit::polygon(cr, table);
  double top = cy + tableDy - tableR, bottom = cy + tableDy + tableR;
  kit::fillVertical(cr, top, bottom, kit::lighter(base, 0.55), kit::lighter(base, 0.15));
  // The clip keeps the reflection inside the table and has its own save and restore, so the
  // outlines and sparkles after it are not cut. Clipping also uses up the table's path, which is
  // why it is built again below.
  cairo_save(cr);
  cairo_clip(cr);
  kit::polygon(cr, {{cx - tableR, cy + tableDy + tableR * 0.1},
                    {cx - tableR * 0.1, cy + tableDy - tableR},
                    {cx + tableR * 0.25, cy + tableDy - tableR},
                    {cx - tableR, cy + tableDy + tableR * 0.5}});
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  kit::polygon(cr, table);
  kit::outline(cr, lineWidth, line);
  cairo_new_path(cr);

  // The heavy outline comes after the facets so that it covers the outer ends of their thin lines.
  kit::polygon(cr, outer);
  kit::outline(cr, std::max(2.0, radius * 0.09));
  cairo_new_path(cr);

  // Level 1 gets no sparkle, level 2 one and level 3 three, the extra ones at the upper right and
  // the lower right.
  if (level >= 2) kit::sparkle(cr, cx - radius * 0.35, cy - radius * 0.42, radius * 0.3);
  if (level == 3) {
    kit::sparkle(cr, cx + radius * 0.62, cy - radius * 0.62, radius * 0.36);
    kit::sparkle(cr, cx + radius * 0.3, cy + radius * 0.45, radius * 0.2);
  }
  cairo_restore(cr);
}

void pips(cairo_t* cr, int count, double cx, double cy, double size, Color fill) {
  double gap = size * 1.35;
  // Centres the row on cx. With 3 pips of size 10 the gap is 13.5, so they stand at cx - 13.5, cx
  // and cx + 13.5. One pip lands on cx, and a count of 0 draws nothing.
  double x0 = cx - gap * (count - 1) / 2;
  for (int i = 0; i < count; ++i) {
    double x = x0 + gap * i;
    kit::polygon(cr,
                 {{x, cy - size / 2}, {x + size / 2, cy}, {x, cy + size / 2}, {x - size / 2, cy}});
    kit::shadeShape(cr, fill, std::max(1.5, size * 0.16));
  }
}

void coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_new_path(cr);
  Color gold = pal::kGold;
  kit::circle(cr, cx, cy, r);
  // The rim gets lighter at the top and darker at the bottom. The inner disc below reverses this,
  // which makes it look sunk into the coin.
  kit::fillVertical(cr, cy - r, cy + r, kit::lighter(gold, 0.25), kit::darker(gold, 0.25));
  cairo_new_path(cr);
  kit::circle(cr, cx, cy, r * 0.76);
  kit::fillVertical(cr, cy - r, cy + r, kit::darker(gold, 0.08), kit::lighter(gold, 0.2));
  kit::outline(cr, std::max(1.0, r * 0.06), kit::darker(gold, 0.4));
  cairo_new_path(cr);
  kit::star(cr, cx, cy + r * 0.03, r * 0.46, r * 0.2, 5);
  kit::setColor(cr, kit::darker(gold, 0.22));
  cairo_fill(cr);
  // Highlight crescent on the upper-left rim.
  cairo_new_sub_path(cr);
  // The highlight runs from 189 to 261 degrees, the upper left, at 0.88 of the radius, the middle
  // of the band between the inner disc and the edge.
  cairo_arc(cr, cx, cy, r * 0.88, kPi * 1.05, kPi * 1.45);
  cairo_set_line_width(cr, r * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.7));
  cairo_stroke(cr);
  // The outer circle is traced again at the end so that its dark line lies on top of the fills and
  // the highlight.
  kit::circle(cr, cx, cy, r);
  kit::outline(cr, std::max(1.5, r * 0.1));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_new_path(cr);
  Color blue = kit::hex(0x6fe3ff);
  Color line = kit::withAlpha(kit::darker(blue, 0.55), 0.7);
  double lw = std::max(1.0, r * 0.035);
  // Maps coordinates measured in radii from the centre to the canvas, so the points below describe
  // the stone independently of its place and size.
  auto p = [&](double x, double y) { return Pt{cx + x * r, cy + y * r}; };
  Pt g0 = p(-1, -0.22), g1 = p(-0.36, -0.22), g2 = p(0.36, -0.22), g3 = p(1, -0.22);
  Pt a = p(-0.52, -0.62), b = p(0.52, -0.62), bot = p(0, 0.86);
  // Three facets form the crown and three the pointed lower part. The colours are fixed by hand:
  // brightest in the middle of the crown and darkest at the lower right, away from the light.
  fillFacet(cr, {g0, a, g1}, kit::lighter(blue, 0.35), line, lw);
  fillFacet(cr, {a, b, g2, g1}, kit::lighter(blue, 0.6), line, lw);
  fillFacet(cr, {b, g3, g2}, blue, line, lw);
  fillFacet(cr, {g0, g1, bot}, kit::darker(blue, 0.05), line, lw);
  fillFacet(cr, {g1, g2, bot}, kit::lighter(blue, 0.25), line, lw);
  fillFacet(cr, {g2, g3, bot}, kit::darker(blue, 0.3), line, lw);
  // The outline leaves out g1 and g2, which lie inside the silhouette on the line between g0 and
  // g3.
  kit::polygon(cr, {g0, a, b, g3, bot});
  kit::outline(cr, std::max(1.5, r * 0.1));
  cairo_new_path(cr);
  kit::sparkle(cr, cx - r * 0.3, cy - r * 0.45, r * 0.32);
  cairo_restore(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double size, bool open) {
  cairo_save(cr);
  cairo_new_path(cr);
  double bw = size, bh = size * 0.74;
  // Places the body so that the closed lock is nearly centred on cy: the shackle's centre line
  // peaks 0.568 of the size above it, and the body ends 0.592 below.
  double bodyTop = cy - bh * 0.2;
  double ow = std::max(2.0, size * 0.06);
  // Shackle: a thick steel arc above the body.
  double sr = size * 0.3;
  double sx = cx, sy = bodyTop;
  double lift = open ? size * 0.22 : 0;
  cairo_move_to(cr, sx - sr, sy + size * 0.05 - (open ? lift : 0));
  cairo_line_to(cr, sx - sr, sy - size * 0.12 - lift);
  cairo_arc(cr, sx, sy - size * 0.12 - lift, sr, kPi, 2 * kPi);
  cairo_line_to(cr, sx + sr, open ? sy - size * 0.14 - lift : sy + size * 0.05);
  // The shackle is stroked before the body is painted. When closed, its legs reach 0.05 of the
  // size below the body's top edge, and the body hides their ends.
  inkedStroke(cr, size * 0.13, kit::hex(0xc9d2dc), ow);
  cairo_move_to(cr, sx - sr - size * 0.025, sy - size * 0.12 - lift);
  cairo_arc(cr, sx, sy - size * 0.12 - lift, sr - size * 0.025, kPi * 1.05, kPi * 1.4);
  cairo_set_line_width(cr, size * 0.035);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.8));
  cairo_stroke(cr);

  kit::roundedRect(cr, cx - bw / 2, bodyTop, bw, bh, size * 0.14);
  kit::shadeShape(cr, kit::hex(0xf2b531), ow);
  // Keyhole.
  kit::circle(cr, cx, bodyTop + bh * 0.42, size * 0.09);
  // The tapered slot begins inside the circle, so the two read as one keyhole.
  kit::polygon(cr, {{cx - size * 0.05, bodyTop + bh * 0.45},
                    {cx + size * 0.05, bodyTop + bh * 0.45},
                    {cx + size * 0.075, bodyTop + bh * 0.75},
                    {cx - size * 0.075, bodyTop + bh * 0.75}});
  kit::setColor(cr, kit::hex(0x4a2a10));
  cairo_fill(cr);
  cairo_restore(cr);
}

void gear(cairo_t* cr, double cx, double cy, double r, int teeth, Color fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  // The centre hole is part of this path, so the shading below gets the ring of teeth and the hole
  // as one shape.
  gearPath(cr, cx, cy, r, teeth);
  kit::shadeShape(cr, fill, std::max(2.0, r * 0.1));
  cairo_restore(cr);
}

void checkMark(cairo_t* cr, double cx, double cy, double size, Color fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - size * 0.36, cy + size * 0.02);
  cairo_line_to(cr, cx - size * 0.1, cy + size * 0.28);
  cairo_line_to(cr, cx + size * 0.38, cy - size * 0.26);
  // The outline is at least 2 units wide. That minimum applies below a size of about 33, where 6%
  // would be too thin to see.
  inkedStroke(cr, size * 0.18, fill, std::max(2.0, size * 0.06));
  cairo_restore(cr);
}

void cross(cairo_t* cr, double cx, double cy, double size, Color fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  double h = size * 0.3;
  cairo_move_to(cr, cx - h, cy - h);
  cairo_line_to(cr, cx + h, cy + h);
  cairo_move_to(cr, cx + h, cy - h);
  cairo_line_to(cr, cx - h, cy + h);
  // Both bars share one path, so the dark pass is complete before the fill starts. Stroking them
  // one after the other would draw an outline across the middle.
  inkedStroke(cr, size * 0.18, fill, std::max(2.0, size * 0.06));
  cairo_restore(cr);
}

void arrowGlyph(cairo_t* cr, double cx, double cy, double size, int dir, Color fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  // Mirrors the x offsets from the centre. A negative dir points left; 0 and positive values point
  // right.
  double d = dir < 0 ? -1 : 1;
  double h = size / 2;
  kit::polygon(cr, {{cx + d * h, cy},
                    {cx + d * h * 0.05, cy - h * 0.85},
                    {cx + d * h * 0.05, cy - h * 0.36},
                    {cx - d * h * 0.9, cy - h * 0.36},
                    {cx - d * h * 0.9, cy + h * 0.36},
                    {cx + d * h * 0.05, cy + h * 0.36},
                    {cx + d * h * 0.05, cy + h * 0.85}});
  kit::shadeShape(cr, fill, std::max(2.0, size * 0.06));
  cairo_restore(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size, Color fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  double s = size / 2;
  cairo_move_to(cr, cx, cy + s * 0.85);
  // The two curves mirror each other about cx: up the left lobe to the notch, then down the right
  // lobe back to the point.
  cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.05, cx - s * 0.95, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.95, cx + s * 1.2, cy + s * 0.05, cx, cy + s * 0.85);
  cairo_close_path(cr);
  kit::shadeShape(cr, fill, std::max(2.0, size * 0.06));
  kit::ellipse(cr, cx - s * 0.42, cy - s * 0.35, s * 0.16, s * 0.1);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.7));
  cairo_fill(cr);
  cairo_restore(cr);
}

void arrow(cairo_t* cr, double x0, double x1, double y, double t, int tier) {
  // The tier minus 1 indexes the three colour tables below, so the clamp also keeps the index
  // within them.
  tier = std::clamp(tier, 1, 3);
  static const Color shafts[] = {kit::hex(0xb9834a), kit::hex(0x8f9aa8), kit::hex(0xf2c14e)};
  static const Color heads[] = {kit::hex(0x9aa3ad), kit::hex(0xdfe8f2), kit::hex(0xffe27a)};
  static const Color feathers[] = {kit::hex(0xe94b3c), kit::hex(0x3f8cff), kit::hex(0xb04dff)};
  Color shaft = shafts[tier - 1], head = heads[tier - 1], feather = feathers[tier - 1];
  double len = x1 - x0;
  double ow = std::max(1.5, t * 0.35);
  // The head's length and half width follow the shaft's thickness, not the arrow's length. A
  // thickness of 6.4 gives a head 20.5 long and 10.2 to either side.
  double headLen = t * 3.2, headW = t * 1.6;
  cairo_save(cr);
  cairo_new_path(cr);
  if (tier == 3) kit::glow(cr, x1 - headLen * 0.6, y, t * 4, kit::withAlpha(pal::kGold, 0.55));
  // Fletching: two vanes at the tail.
  double fl = std::min(len * 0.28, t * 5);
  for (double side : {-1.0, 1.0}) {
    kit::polygon(cr, {{x0, y + side * t * 0.4},
                      {x0 + fl * 0.25, y + side * t * 1.9},
                      {x0 + fl, y + side * t * 1.7},
                      {x0 + fl * 1.15, y + side * t * 0.4}});
    kit::shadeShape(cr, feather, ow);
  }
  // Subtracting t * 0.2 makes up for the later start, so the shaft ends at x1 - headLen * 0.8. The
  // head is painted afterwards and covers the joint.
  cairo_rectangle(cr, x0 + t * 0.2, y - t / 2, len - headLen * 0.8 - t * 0.2, t);
  kit::shadeShape(cr, shaft, ow);
  kit::polygon(
      cr,
      {{x1, y}, {x1 - headLen, y - headW}, {x1 - headLen * 0.78, y}, {x1 - headLen, y + headW}});
  kit::shadeShape(cr, head, ow);
  if (tier == 3) kit::sparkle(cr, x1 - headLen * 0.55, y - headW * 0.2, t * 1.6);
  cairo_restore(cr);
}

void roundButton(cairo_t* cr, int w, int h, Color face) {
  // The face is raised by 3% of the height and the lip lies 6% below it, which keeps the pair
  // centred. On a square canvas the circles span 3% to 97% of the height, leaving room for the
  // outline.
  double cx = w / 2.0, r = w * 0.44, cy = h / 2.0 - h * 0.03, lip = h * 0.06;
  kit::circle(cr, cx, cy + lip, r);
  kit::setColor(cr, kit::darker(face, 0.4));
  cairo_fill_preserve(cr);
  kit::outline(cr, w * 0.04);
  cairo_new_path(cr);
  kit::circle(cr, cx, cy, r);
  kit::fillVertical(cr, cy - r, cy + r, kit::lighter(face, 0.18), kit::darker(face, 0.12));
  kit::outline(cr, w * 0.04);
  cairo_new_path(cr);
  // A translucent ellipse over the upper half of the face serves as gloss. It comes last so that
  // it lies on top of the gradient.
  kit::ellipse(cr, cx, cy - r * 0.5, r * 0.62, r * 0.3);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.28));
  cairo_fill(cr);
}

}  // namespace art::icons
