// Paints the round buttons of the community links: rate, share, and the maker's Facebook and
// Instagram pages (our own flat marks, not the networks' logos).
#include <cmath>

#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace pal = art::kit::palette;

// Side in pixels of the square canvas for the four buttons. The painters take their sizes from the
// width and use the height only to place the mark's centre.
constexpr int kRound = 128;
constexpr double kPi = 3.14159265358979323846;

// Paints the current path, so the caller must build it first. The fill keeps the path for the
// outline, and the last call empties it so the next shape starts clean.
void whiteShape(cairo_t* cr, double outline) {
  kit::setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  kit::outline(cr, outline);
  cairo_new_path(cr);
}

void rate(cairo_t* cr, int w, int h) {
  art::icons::roundButton(cr, w, h, pal::kOrange);
  // At 128 px the mark's unit s is 79.4 and its centre is (64, 60.2), slightly above the middle of
  // the canvas.
  const double s = w * 0.62, cx = w / 2.0, cy = h * 0.47;
  kit::star(cr, cx, cy + s * 0.02, s * 0.42, s * 0.19, 5);
  kit::setColor(cr, pal::kGold);
  cairo_fill_preserve(cr);
  kit::outline(cr, s * 0.07);
  cairo_new_path(cr);
}

void share(cairo_t* cr, int w, int h) {
  art::icons::roundButton(cr, w, h, pal::kGreen);
  const double s = w * 0.62, cx = w / 2.0, cy = h * 0.47;
  // Three nodes joined by two links.
  const double nodes[3][2] = {
      {cx + s * 0.24, cy - s * 0.26}, {cx - s * 0.26, cy}, {cx + s * 0.24, cy + s * 0.26}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The links are stroked twice because cairo_stroke consumes the path: first 13.5 px dark, then
  // 5.6 px white, which leaves a dark edge of about 4 px on both sides.
  for (double width : {s * 0.17, s * 0.07}) {
    cairo_move_to(cr, nodes[0][0], nodes[0][1]);
    cairo_line_to(cr, nodes[1][0], nodes[1][1]);
    cairo_line_to(cr, nodes[2][0], nodes[2][1]);
    cairo_set_line_width(cr, width);
    kit::setColor(cr, width > s * 0.1 ? pal::kOutline : pal::kWhite);
    cairo_stroke(cr);
  }
  // The nodes go on after the links so that they cover the line ends.
  for (const auto& n : nodes) {
    kit::circle(cr, n[0], n[1], s * 0.13);
    whiteShape(cr, s * 0.06);
  }
}

void facebook(cairo_t* cr, int w, int h) {
  art::icons::roundButton(cr, w, h, kit::hex(0x3b63c4));
  const double s = w * 0.62, cx = w / 2.0, cy = h * 0.47;
  // A bold lower-case "f": stem, hook and bar in one outline.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.08, cy + s * 0.4);
  cairo_line_to(cr, cx - s * 0.08, cy - s * 0.16);
  // This quarter turn starts exactly where the stem ends, at cx - 0.08s, and climbs to the top of
  // the hook.
  cairo_arc(cr, cx + s * 0.12, cy - s * 0.16, s * 0.2, kPi, kPi * 1.5);
  cairo_line_to(cr, cx + s * 0.26, cy - s * 0.36);
  cairo_line_to(cr, cx + s * 0.26, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.14, cy - s * 0.2);
  // The inner curve runs backwards, so it needs the negative arc; the plain one would go three
  // quarters of the way round.
  cairo_arc_negative(cr, cx + s * 0.14, cy - s * 0.1, s * 0.1, kPi * 1.5, kPi);
  cairo_line_to(cr, cx + s * 0.04, cy - s * 0.04);
  cairo_line_to(cr, cx + s * 0.22, cy - s * 0.04);
  cairo_line_to(cr, cx + s * 0.2, cy + s * 0.1);
  cairo_line_to(cr, cx + s * 0.04, cy + s * 0.1);
  cairo_line_to(cr, cx + s * 0.04, cy + s * 0.4);
  cairo_close_path(cr);
  whiteShape(cr, s * 0.06);
}

void instagram(cairo_t* cr, int w, int h) {
  art::icons::roundButton(cr, w, h, kit::hex(0xd6487e));
  const double s = w * 0.62, cx = w / 2.0, cy = h * 0.47;
  // A camera: rounded body with a lens ring and a flash dot.
  kit::roundedRect(cr, cx - s * 0.34, cy - s * 0.34, s * 0.68, s * 0.68, s * 0.18);
  // Starts a separate subpath so no line joins the two rectangles.
  cairo_new_sub_path(cr);
  kit::roundedRect(cr, cx - s * 0.24, cy - s * 0.24, s * 0.48, s * 0.48, s * 0.11);
  // With even-odd filling the inner rectangle becomes a hole, leaving a frame 0.1s (7.9 px) thick.
  // The lens ring below relies on the same rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  whiteShape(cr, s * 0.05);
  kit::circle(cr, cx, cy, s * 0.15);
  cairo_new_sub_path(cr);
  kit::circle(cr, cx, cy, s * 0.08);
  whiteShape(cr, s * 0.05);
  // The fill rule is context state, so it is set back to cairo's default.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  kit::circle(cr, cx + s * 0.15, cy - s * 0.15, s * 0.04);
  kit::setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

art::Registrar communityButtons([](art::SpriteList& out) {
  out.push_back({"Sprites\\UI\\ButtonRate", kRound, kRound, rate});
  out.push_back({"Sprites\\UI\\ButtonShare", kRound, kRound, share});
  out.push_back({"Sprites\\UI\\ButtonFacebook", kRound, kRound, facebook});
  out.push_back({"Sprites\\UI\\ButtonInstagram", kRound, kRound, instagram});
});

}  // namespace
