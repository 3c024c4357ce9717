// Paints the focus frame's corner: the bracket keys and pad show around the chosen button.
#include <cmath>
#include <string>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

namespace kit = art::kit;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;
constexpr int kCorner = 96;

// White edged in cyan over a dark rim: it stands out on wood, stone, red and the dark panels
// alike, and differs from the tutorial's yellow brackets.
const kit::Color kRim = kit::hex(0x16c8f0);

/// The bracket's outline in the top-left corner of a w-sized square, arm thickness t.
void bracketPath(cairo_t* cr, double w, double t, double in) {
  const double r = t / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, in + r, w - in);
  cairo_arc(cr, in + r, w - in - r, r, kPi / 2, kPi);
  cairo_line_to(cr, in, in + r * 2);
  cairo_arc(cr, in + r * 2, in + r * 2, r * 2, kPi, 1.5 * kPi);
  cairo_line_to(cr, w - in - r, in);
  cairo_arc(cr, w - in - r, in + r, r, 1.5 * kPi, 2.5 * kPi);
  cairo_line_to(cr, in + t + r, in + t);
  cairo_arc_negative(cr, in + t + r, in + t + r, r, 1.5 * kPi, kPi);
  cairo_line_to(cr, in + t, w - in - r);
  cairo_arc(cr, in + r, w - in - r, r, 0, kPi / 2);
  cairo_close_path(cr);
}

void focusCorner(cairo_t* cr, int w, int h) {
  const double size = w, t = size * 0.32, in = 8;
  // A soft halo first, so the bracket lifts off busy pictures.
  bracketPath(cr, size, t + 8, in - 4);
  kit::setColor(cr, kit::withAlpha(kRim, 0.35));
  cairo_set_line_width(cr, 10);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  bracketPath(cr, size, t, in);
  kit::fillVertical(cr, in, size - in, pal::kWhite, kit::lighter(kRim, 0.45));
  cairo_set_line_width(cr, 5);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_new_path(cr);
  // A cyan line inside each arm gives it the game's bright two-tone look.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, t * 0.28);
  kit::setColor(cr, kRim);
  const double mid = in + t / 2;
  cairo_move_to(cr, mid, size - in - t * 0.7);
  cairo_line_to(cr, mid, mid + t * 0.5);
  cairo_arc(cr, mid + t * 0.5, mid + t * 0.5, t * 0.5, kPi, 1.5 * kPi);
  cairo_line_to(cr, size - in - t * 0.7, mid);
  cairo_stroke(cr);
  (void)h;
}

art::Registrar reg([](art::SpriteList& out) {
  out.push_back({"Sprites\\UI\\FocusCorner", kCorner, kCorner, focusCorner});
});

}  // namespace
