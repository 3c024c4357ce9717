// The ten heroes: shared humanoid part painters, each hero's look, and their portraits.
#include "tools/art/paint_characters.h"

#include <cmath>
#include <vector>

namespace art::body {

using kit::Color;
using kit::darker;
using kit::lighter;
using kit::withAlpha;
namespace pal = kit::palette;

namespace {

// Builds humanoid figures from separately painted parts and registers the heroes made from them. A
// HumanoidLook holds the colours and style choices that the part painters read, and each part is
// drawn in fixed coordinates on a small canvas of its own. The painters are used in two ways:
// scaledJob turns one part into a sprite, and paintStanding places the parts by their anchors to
// form the whole figure seen in the portraits and cards. The shared finishers, shade and flat, use
// up the current path, so a shape must be complete before either is called.
constexpr double kPi = 3.14159265358979323846;
// Dash pattern for hems: 6 units drawn, then 5 skipped.
constexpr double kStitch[] = {6, 5};

// Head layout: the face circle the headwear is drawn around.
constexpr double kCx = 75, kCy = 88, kR = 44;

using kit::roundedRect;

// Fills the current path flat with an outline, no highlight band (small details).
void flat(cairo_t* cr, Color c, double ink = kInk * 0.75) {
  // Ends with an empty path, like shade, so callers can start the next shape straight away. Use it
  // where a gradient and highlight would be lost in the size of the detail.
  kit::setColor(cr, c);
  cairo_fill_preserve(cr);
  kit::outline(cr, ink);
  cairo_new_path(cr);
}

// A thick outlined stroke along the current path: ink first, colour on top, then a glint.
void inkedStroke(cairo_t* cr, double width, Color c, bool glint = true) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Ink shows for 0.8 of kInk on each side of the colour. The stroke is widened by twice that
  // because a stroke is centred on its path.
  cairo_set_line_width(cr, width + 2 * kInk * 0.8);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  kit::setColor(cr, c);
  cairo_stroke_preserve(cr);
  if (glint) {
    cairo_set_line_width(cr, width * 0.3);
    kit::setColor(cr, withAlpha(lighter(c, 0.5), 0.7));
    cairo_translate(cr, -width * 0.15, -width * 0.15);
    cairo_stroke_preserve(cr);
  }
  // The path is not part of what cairo_restore puts back, so it has to be cleared by hand.
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Two half circles joined by straight sides. For the arm, from (16, 18) to (50, 18) with radius
// 13, the angle is 0: the first arc rounds the right end from top to bottom, the second rounds the
// left end, and closing the path draws the upper side. If both ends are the same point the result
// is a circle.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  double a = std::atan2(y1 - y0, x1 - x0);
  // Without this, the first arc would be joined by a line to any point left over from earlier
  // drawing.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1, y1, r, a - kPi / 2, a + kPi / 2);
  cairo_arc(cr, x0, y0, r, a + kPi / 2, a + 3 * kPi / 2);
  cairo_close_path(cr);
}

// The hood shape: a big cowl with the face cut out (even-odd), tip trailing behind.
void hoodPath(cairo_t* cr, double grow) {
  // The even-odd rule is what makes the inner ellipse a hole. It stays set after this returns
  // because shade still has to fill and clip with it, so the caller must put the winding rule back
  // once the hood is shaded. `grow` swells only the outer edge; the face opening keeps its size.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kCx - 30, kCy + 46);
  cairo_curve_to(cr, kCx - 70 - grow, kCy + 30, kCx - 72 - grow, kCy - 30, kCx - 46, kCy - 50);
  cairo_curve_to(cr, kCx - 10, kCy - 70 - grow, kCx + 46 + grow, kCy - 60, kCx + 54 + grow,
                 kCy - 6);
  cairo_curve_to(cr, kCx + 58, kCy + 20, kCx + 40, kCy + 44, kCx + 20, kCy + 48);
  cairo_close_path(cr);
  kit::ellipse(cr, kCx + 14, kCy + 10, 36, 38);
}

void hairFringe(cairo_t* cr, Color hair) {
  // The hair shape runs past the head on purpose. The clip to the face circle trims it to the
  // skull line, so its outer corners need no exact fit.
  cairo_save(cr);
  kit::circle(cr, kCx, kCy, kR);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - kR - 4, kCy + 10);
  cairo_line_to(cr, kCx - kR - 4, kCy - kR - 4);
  cairo_line_to(cr, kCx + kR + 4, kCy - kR - 4);
  cairo_line_to(cr, kCx + kR + 4, kCy - 12);
  // Draws four locks from front to back, each 18 units wide. They start at x = 119 and end at x =
  // 101, 83, 65 and 47, with the tips alternating between 20 and 14 units above the face centre.
  for (int i = 0; i < 4; ++i) {
    double x = kCx + kR - i * 18;
    cairo_curve_to(cr, x - 4, kCy - 4, x - 10, kCy - 14, x - 18, kCy - 20 + (i % 2) * 6);
  }
  cairo_line_to(cr, kCx - 16, kCy - 8);
  cairo_curve_to(cr, kCx - 26, kCy - 2, kCx - 34, kCy + 4, kCx - kR - 4, kCy + 10);
  cairo_close_path(cr);
  kit::setColor(cr, hair);
  cairo_fill(cr);
  cairo_restore(cr);
  // Re-ink the head edge the fringe covered.
  kit::circle(cr, kCx, kCy, kR);
  kit::outline(cr, kInk);
  cairo_new_path(cr);
}

// `length` is how far below the face centre the hair hangs, so 26 ends at y = 114 and 46 at y =
// 134. It has to be painted before the face, which covers its front edge.
void backHair(cairo_t* cr, Color hair, double length) {
  cairo_new_path(cr);
  cairo_move_to(cr, kCx + 20, kCy - 36);
  cairo_curve_to(cr, kCx - 40, kCy - 60, kCx - 66, kCy - 10, kCx - 50, kCy + length);
  cairo_curve_to(cr, kCx - 36, kCy + length + 8, kCx - 20, kCy + length - 4, kCx - 10,
                 kCy + length * 0.6);
  cairo_close_path(cr);
  shade(cr, hair);
}

void face(cairo_t* cr, const HumanoidLook& look) {
  // Ear sits towards the back of the head in this three-quarter view.
  if (look.pointyEars) {
    // The ear goes down before the head circle, which hides its root. The round ear further on is
    // the opposite case: it lies within the face and must come after it.
    kit::polygon(cr, {{kCx - 30, kCy - 2}, {kCx - 66, kCy - 24}, {kCx - 34, kCy + 18}});
    shade(cr, look.skin);
  }
  kit::circle(cr, kCx, kCy, kR);
  shade(cr, look.skin);
  if (!look.pointyEars && !look.skull) {
    kit::ellipse(cr, kCx - 14, kCy + 6, 8, 11);
    flat(cr, darker(look.skin, 0.06));
  }
  // A skull has its own sockets, nose and teeth and returns early, so the normal eyes, brows,
  // mouth and beard are skipped even if the look asks for a beard.
  if (look.skull) {
    for (double ex : {kCx + 10.0, kCx + 30.0}) {
      kit::ellipse(cr, ex, kCy + 2, 9, 11);
      flat(cr, pal::kOutline, 1);
      kit::glow(cr, ex, kCy + 2, 9, look.glow);
      kit::circle(cr, ex, kCy + 2, 3);
      kit::setColor(cr, lighter(look.glow, 0.6));
      cairo_fill(cr);
    }
    // Nose hole and teeth.
    kit::polygon(cr, {{kCx + 22, kCy + 14}, {kCx + 18, kCy + 22}, {kCx + 26, kCy + 22}});
    kit::setColor(cr, pal::kOutline);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, kCx + 8 + i * 7, kCy + 28, 5, 7);
      flat(cr, lighter(look.skin, 0.3), 1.5);
    }
    return;
  }
  // Eyes: big and glossy, looking ahead.
  double eyeY = kCy + 2;
  for (int i = 0; i < 2; ++i) {
    // The eyes sit at x = 85 and x = 105. The one further forward is narrower, 6.5 against 7.5,
    // because the head is turned in a three-quarter view.
    double ex = kCx + 10 + i * 20, rx = i == 0 ? 7.5 : 6.5;
    kit::ellipse(cr, ex, eyeY, rx, 10);
    flat(cr, pal::kWhite, 2.5);
    kit::ellipse(cr, ex + 2, eyeY + 1, rx * 0.62, 7);
    // There is no separate eye colour: irises and brows are darkened from the hair, so changing
    // the hair changes them too.
    kit::setColor(cr, darker(look.hair, 0.35));
    cairo_fill(cr);
    kit::circle(cr, ex + 3.5, eyeY - 3, 2.4);
    kit::setColor(cr, pal::kWhite);
    cairo_fill(cr);
    // Brow.
    cairo_move_to(cr, ex - 7, eyeY - 15 - i);
    cairo_line_to(cr, ex + 7, eyeY - 16 + i * 2);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    kit::setColor(cr, darker(look.hair, 0.3));
    cairo_stroke(cr);
  }
  // Blush and mouth.
  kit::ellipse(cr, kCx + 4, kCy + 18, 7, 4);
  kit::setColor(cr, withAlpha(pal::kRed, 0.25));
  cairo_fill(cr);
  cairo_move_to(cr, kCx + 18, kCy + 24);
  cairo_curve_to(cr, kCx + 22, kCy + 28, kCx + 28, kCy + 28, kCx + 32, kCy + 23);
  cairo_set_line_width(cr, 3);
  kit::setColor(cr, darker(look.skin, 0.55));
  cairo_stroke(cr);
  if (look.beard) {
    // The inner edge sags to about 29 units below the face centre, just under the mouth's lowest
    // point at about 27, so the mouth stays in view above the beard.
    cairo_move_to(cr, kCx - 18, kCy + 14);
    cairo_curve_to(cr, kCx - 10, kCy + 56, kCx + 40, kCy + 58, kCx + 44, kCy + 14);
    cairo_curve_to(cr, kCx + 34, kCy + 34, kCx, kCy + 34, kCx - 18, kCy + 14);
    shade(cr, look.hair);
  }
}

// `brimY` is the height of the front edge; the back edge is 8 units lower, which tilts the helmet.
// For example, kCy - 8 gives 80 at the front and 88 at the back. The dome is radius 50 against the
// head's 44, so it covers the hair line with room to spare.
void helmetDome(cairo_t* cr, Color c, double brimY) {
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kCy - 2, kR + 6, kPi, 2 * kPi);
  cairo_line_to(cr, kCx + kR + 6, brimY);
  cairo_line_to(cr, kCx - kR - 6, brimY + 8);
  cairo_close_path(cr);
  shade(cr, c);
}

void plume(cairo_t* cr, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - 4, kCy - 48);
  cairo_curve_to(cr, kCx - 10, kCy - 86, kCx - 50, kCy - 84, kCx - 70, kCy - 56);
  cairo_curve_to(cr, kCx - 50, kCy - 66, kCx - 26, kCy - 60, kCx + 8, kCy - 46);
  cairo_close_path(cr);
  shade(cr, c);
}

// `side` is -1 for the rear horn and 1 for the front one, and sends the tip outwards to x = 27 or
// x = 123. The helmet must be drawn afterwards to hide the base.
void horn(cairo_t* cr, double side, Color c) {
  double bx = kCx + side * 30;
  cairo_new_path(cr);
  cairo_move_to(cr, bx - 10, kCy - 36);
  cairo_curve_to(cr, bx + side * 20, kCy - 50, bx + side * 30, kCy - 70, bx + side * 18, kCy - 88);
  cairo_curve_to(cr, bx + side * 18, kCy - 64, bx + side * 4, kCy - 54, bx + 12, kCy - 44);
  cairo_close_path(cr);
  shade(cr, c);
}

// First of the two headwear passes. It holds whatever the face must overlap, such as the inside of
// a hood or long hair; styles with nothing behind the head fall through to an empty case.
void headwearBehind(cairo_t* cr, const HumanoidLook& look) {
  switch (look.headwear) {
    case Headwear::Hood:
    case Headwear::SkullHood:
    case Headwear::FurHood:
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - 40, kCy - 30);
      cairo_curve_to(cr, kCx - 70, kCy - 20, kCx - 74, kCy + 10, kCx - 68, kCy + 40);
      cairo_line_to(cr, kCx - 30, kCy + 20);
      cairo_close_path(cr);
      shade(cr, darker(look.hat, 0.15));
      break;
    case Headwear::StrawHat:
    case Headwear::StarCirclet:
    case Headwear::Halo:
    case Headwear::WitchHat:
      // Under the straw hat the hair stops 20 units higher than in the other three styles, since
      // that look also wears a topknot.
      backHair(cr, look.hair, look.headwear == Headwear::StrawHat ? 26 : 46);
      break;
    case Headwear::Goggles:
    case Headwear::GoblinCap:
      break;
    default:
      break;
  }
  if (look.headwear == Headwear::StrawHat) {
    // Topknot peeking out behind the hat.
    kit::circle(cr, kCx - 34, kCy - 40, 14);
    shade(cr, look.hair);
  }
}

// Second headwear pass, painted over the finished face. Within a style the order matters as well:
// fringe first, then the hat, then bands and gems on top of it.
void headwearFront(cairo_t* cr, const HumanoidLook& look) {
  Color hat = look.hat, trim = look.hatTrim;
  switch (look.headwear) {
    case Headwear::Hood:
    case Headwear::SkullHood:
      // The skull look shares the hood but gets no fringe, so its forehead stays bare.
      if (look.headwear == Headwear::Hood) hairFringe(cr, look.hair);
      hoodPath(cr, 0);
      shade(cr, hat);
      // Must come after shade, which needs the even-odd rule to leave the face showing, and before
      // later shapes, which would get holes where they overlap themselves.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // Hem stitched round the face opening.
      kit::ellipse(cr, kCx + 14, kCy + 10, 39, 41);
      cairo_set_line_width(cr, 3);
      cairo_set_dash(cr, kStitch, 2, 0);
      kit::setColor(cr, trim);
      cairo_stroke(cr);
      // Nothing here saves the drawing state, so a dash left on would break up the outlines of
      // whatever is drawn next.
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    case Headwear::FurHood: {
      hairFringe(cr, look.hair);
      hoodPath(cr, 4);
      shade(cr, hat);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // Fluffy fur rim: overlapping puffs round the opening.
      for (int i = 0; i < 13; ++i) {
        // Thirteen puffs, 23.25 degrees apart, run clockwise from -171 to 108 degrees: up from the
        // back, over the brow and down to the chin. The gap at the lower back is where the hood's
        // own cloth shows.
        double a = -kPi * 0.95 + i * (kPi * 1.55 / 12);
        kit::circle(cr, kCx + 14 + std::cos(a) * 40, kCy + 10 + std::sin(a) * 42, 10);
        flat(cr, trim, 2.5);
      }
      break;
    }
    case Headwear::StrawHat:
      hairFringe(cr, look.hair);
      kit::polygon(cr, {{kCx - 74, kCy - 22}, {kCx + 2, kCy - 74}, {kCx + 80, kCy - 22}});
      shade(cr, hat);
      for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, kCx + 2, kCy - 70);
        cairo_line_to(cr, kCx + 2 + i * 30, kCy - 24);
      }
      cairo_set_line_width(cr, 2);
      kit::setColor(cr, darker(hat, 0.3));
      cairo_stroke(cr);
      cairo_rectangle(cr, kCx - 40, kCy - 30, 82, 8);
      flat(cr, trim, 2.5);
      break;
    case Headwear::KnightHelm:
    case Headwear::GoldHelm: {
      // The plume goes down first so the dome covers its root.
      plume(cr, trim);
      helmetDome(cr, hat, kCy - 8);
      // Cheek guard at the back and a nose guard.
      kit::polygon(cr, {{kCx - kR - 6, kCy - 12},
                        {kCx - 6, kCy - 12},
                        {kCx - 10, kCy + 30},
                        {kCx - 40, kCy + 24}});
      shade(cr, hat);
      cairo_rectangle(cr, kCx + 22, kCy - 14, 7, 22);
      flat(cr, darker(hat, 0.1), 2.5);
      for (int i = 0; i < 3; ++i) {
        kit::circle(cr, kCx - 30 + i * 10, kCy - 4 + i * 8, 2.5);
        kit::setColor(cr, lighter(hat, 0.5));
        cairo_fill(cr);
      }
      // The gold helm is the knight's helm with a crown added, so a change to the shared part
      // above alters both.
      if (look.headwear == Headwear::GoldHelm) {
        // Crown points and a gem over the brow.
        kit::polygon(cr, {{kCx - 30, kCy - 44},
                          {kCx - 22, kCy - 70},
                          {kCx - 8, kCy - 50},
                          {kCx + 4, kCy - 76},
                          {kCx + 16, kCy - 50},
                          {kCx + 30, kCy - 68},
                          {kCx + 36, kCy - 40}});
        shade(cr, pal::kGold);
        kit::regularPolygon(cr, kCx + 20, kCy - 24, 8, 4);
        shade(cr, look.glow, 2.5);
      }
      break;
    }
    case Headwear::Visor: {
      helmetDome(cr, hat, kCy - 6);
      // The plate is laid across the eyes, which face() has already drawn; the translucent glow
      // then spills over the plate and the cheek around it.
      roundedRect(cr, kCx - 4, kCy - 12, kR + 14, 24, 10);
      shade(cr, look.glow);
      kit::glow(cr, kCx + 28, kCy, 30, withAlpha(look.glow, 0.5));
      cairo_rectangle(cr, kCx + 2, kCy - 4, 40, 4);
      kit::setColor(cr, withAlpha(pal::kWhite, 0.8));
      cairo_fill(cr);
      // Ear module and antenna.
      kit::circle(cr, kCx - 18, kCy + 4, 13);
      shade(cr, trim);
      cairo_move_to(cr, kCx - 22, kCy - 8);
      cairo_line_to(cr, kCx - 36, kCy - 66);
      inkedStroke(cr, 4, trim, false);
      kit::circle(cr, kCx - 36, kCy - 68, 6);
      shade(cr, look.glow, 2.5);
      break;
    }
    case Headwear::StarCirclet:
      hairFringe(cr, look.hair);
      cairo_new_path(cr);
      // Angles from about 202 to 346 degrees take the arc over the top, and its centre is 14 units
      // below the face centre, so the band crosses the brow and not the crown.
      cairo_arc(cr, kCx, kCy + 14, kR + 2, kPi * 1.12, kPi * 1.92);
      inkedStroke(cr, 6, pal::kGold, false);
      kit::star(cr, kCx + 16, kCy - 30, 16, 7, 5);
      shade(cr, look.glow, 3);
      kit::sparkle(cr, kCx + 54, kCy - 48, 10);
      break;
    case Headwear::HornedHelm:
      // Both horns come before the dome so that it hides where they join.
      horn(cr, -1, trim);
      horn(cr, 1, trim);
      helmetDome(cr, hat, kCy - 4);
      cairo_rectangle(cr, kCx - kR - 4, kCy - 14, 2 * kR + 8, 10);
      flat(cr, darker(hat, 0.25), 2.5);
      for (int i = 0; i < 4; ++i) {
        kit::polygon(cr, {{kCx - 30 + i * 20.0, kCy - 44},
                          {kCx - 24 + i * 20.0, kCy - 60},
                          {kCx - 18 + i * 20.0, kCy - 44}});
        flat(cr, look.glow, 2);
      }
      break;
    case Headwear::Halo:
      hairFringe(cr, look.hair);
      // The glow is laid first, then the ring is stroked twice on one path, 9 wide in ink and 5 in
      // colour, which leaves 2 units of ink on each side.
      kit::glow(cr, kCx, kCy - 62, 46, withAlpha(look.glow, 0.45));
      kit::ellipse(cr, kCx, kCy - 62, 38, 10);
      cairo_set_line_width(cr, 9);
      kit::setColor(cr, pal::kOutline);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 5);
      kit::setColor(cr, look.glow);
      cairo_stroke(cr);
      break;
    case Headwear::GoblinCap:
      helmetDome(cr, hat, kCy - 18);
      cairo_rectangle(cr, kCx - kR - 6, kCy - 24, 2 * kR + 14, 9);
      flat(cr, trim, 2.5);
      kit::circle(cr, kCx - 10, kCy - 52, 7);
      flat(cr, trim, 2.5);
      break;
    case Headwear::WitchHat:
      hairFringe(cr, look.hair);
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - 40, kCy - 30);
      cairo_curve_to(cr, kCx - 20, kCy - 60, kCx - 20, kCy - 90, kCx - 64, kCy - 86);
      cairo_curve_to(cr, kCx - 10, kCy - 110, kCx + 20, kCy - 60, kCx + 40, kCy - 30);
      cairo_close_path(cr);
      shade(cr, hat);
      // The brim is drawn after the cone to cover its open base, and the band after both, just
      // above the brim.
      kit::ellipse(cr, kCx, kCy - 30, 74, 12);
      shade(cr, hat);
      cairo_rectangle(cr, kCx - 34, kCy - 48, 70, 10);
      flat(cr, trim, 2.5);
      break;
    case Headwear::IronHelm:
      helmetDome(cr, hat, kCy - 16);
      kit::ellipse(cr, kCx + 4, kCy - 16, 66, 11);
      shade(cr, darker(hat, 0.1));
      cairo_rectangle(cr, kCx - 3, kCy - 58, 8, 40);
      flat(cr, trim, 2.5);
      break;
    case Headwear::Goggles:
      helmetDome(cr, hat, kCy - 16);
      cairo_rectangle(cr, kCx - kR - 4, kCy - 34, 2 * kR + 8, 10);
      flat(cr, darker(hat, 0.3), 2.5);
      // The lenses are centred 30 units above the face centre, pushed up on the cap, so the eyes
      // below stay visible.
      for (double gx : {kCx + 4.0, kCx + 30.0}) {
        kit::circle(cr, gx, kCy - 30, 12);
        shade(cr, pal::kGold, 3);
        kit::circle(cr, gx, kCy - 30, 7);
        kit::fillRadial(cr, gx - 2, kCy - 32, 8, lighter(look.glow, 0.6), look.glow);
        kit::outline(cr, 2);
        cairo_new_path(cr);
      }
      break;
    case Headwear::OgreBrow:
      // Heavy brow ridge, tusks and a single stubby horn.
      cairo_new_path(cr);
      // This style has no hat. The ridge is made from darkened skin and laid over the brows, and
      // hatTrim colours the tusks and horn instead of cloth.
      cairo_move_to(cr, kCx - 8, kCy - 10);
      cairo_curve_to(cr, kCx + 10, kCy - 24, kCx + 40, kCy - 22, kCx + 48, kCy - 8);
      cairo_line_to(cr, kCx + 40, kCy - 4);
      cairo_curve_to(cr, kCx + 30, kCy - 12, kCx + 10, kCy - 12, kCx - 4, kCy - 2);
      cairo_close_path(cr);
      shade(cr, darker(look.skin, 0.2), 3);
      for (double tx : {kCx + 14.0, kCx + 36.0}) {
        kit::polygon(cr, {{tx - 5, kCy + 30}, {tx, kCy + 14}, {tx + 5, kCy + 30}});
        flat(cr, lighter(trim, 0.2), 2);
      }
      kit::polygon(cr, {{kCx - 14, kCy - 40}, {kCx - 2, kCy - 72}, {kCx + 8, kCy - 42}});
      shade(cr, trim, 3);
      break;
  }
}

// Limbs on the far side are 22 percent darker, which separates them from the near ones when both
// use the same colours.
Color depth(Color c, bool front) {
  return front ? c : darker(c, 0.22);
}

}  // namespace

// Keeps a copy of the path so the outline goes round the whole shape after the band's clip.
void shade(cairo_t* cr, Color c, double ink) {
  // cairo_clip below uses up the path, so the copy is the only way to outline the shape
  // afterwards. The fill before it has to leave the path in place, since the clip is made from it.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  kit::fillVertical(cr, y0, y1, lighter(c, 0.12), darker(c, 0.2));
  cairo_save(cr);
  cairo_clip(cr);
  double h = y1 - y0;
  // The highlight starts one ink width inside the bounds and is 40 percent of the shape's height.
  // A shape 100 units tall gets a band 40 tall with corners of radius 20, and the clip trims it to
  // the real outline.
  kit::roundedRect(cr, x0 + ink, y0 + ink, (x1 - x0) - 2 * ink, h * 0.4, h * 0.2);
  // Scaled by the colour's own alpha, so a translucent shape does not get a highlight stronger
  // than itself.
  kit::setColor(cr, withAlpha(pal::kWhite, 0.2 * c.a));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The copied points are in user coordinates, so they land correctly only because the transform
  // is the same as when they were copied.
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  kit::outline(cr, ink);
  cairo_new_path(cr);
}

// The face has to come between the two headwear passes: hair and hood linings go behind it, brims
// and fringes in front.
void paintHead(cairo_t* cr, const HumanoidLook& look) {
  headwearBehind(cr, look);
  face(cr, look);
  headwearFront(cr, look);
}

void paintBody(cairo_t* cr, const HumanoidLook& look) {
  // Tunic: broad shoulders narrowing to the belt, flaring a little at the hem.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 10);
  cairo_curve_to(cr, 40, 4, 58, 4, 76, 10);
  cairo_curve_to(cr, 86, 14, 84, 40, 78, 70);
  cairo_line_to(cr, 86, 98);
  cairo_curve_to(cr, 60, 104, 36, 104, 10, 98);
  cairo_line_to(cr, 18, 70);
  cairo_curve_to(cr, 12, 40, 12, 14, 22, 10);
  cairo_close_path(cr);
  shade(cr, look.tunic);
  // Collar and the trim down the front.
  kit::polygon(cr, {{36, 8}, {66, 8}, {56, 30}, {50, 34}});
  flat(cr, look.trim, 3);
  cairo_move_to(cr, 58, 36);
  cairo_line_to(cr, 60, 70);
  cairo_set_line_width(cr, 5);
  kit::setColor(cr, withAlpha(look.trim, 0.9));
  cairo_stroke(cr);
  // Belt and buckle.
  roundedRect(cr, 14, 66, 70, 12, 4);
  flat(cr, darker(look.boots, 0.1), 3);
  roundedRect(cr, 52, 64, 14, 16, 3);
  flat(cr, pal::kGold, 2.5);
  // The sheen covers y = 16 to 56, so it lies over the collar but stops short of the belt at 66.
  if (look.armored) {
    kit::ellipse(cr, 48, 36, 28, 20);
    kit::setColor(cr, withAlpha(pal::kWhite, 0.12));
    cairo_fill(cr);
  }
}

// The arm is drawn pointing along +x with the shoulder at (16, 18) and the fist at (80, 18).
// restPose anchors it at the shoulder, so a rotation swings it from there; moving the shoulder
// here means changing that anchor too.
void paintArm(cairo_t* cr, const HumanoidLook& look, bool front) {
  // Sleeve from the shoulder, bracer, then the fist; the back arm sits in shade.
  capsule(cr, 16, 18, 50, 18, 13);
  shade(cr, depth(look.tunic, front));
  roundedRect(cr, 46, 8, 26, 20, 6);
  shade(cr, depth(look.trim, front), 3);
  kit::circle(cr, 80, 18, 12);
  // A skull look has no bare hands: the fist takes the tunic colour and reads as a glove.
  shade(cr, depth(look.skull ? look.tunic : look.skin, front), 3.5);
  if (look.armored) {
    kit::ellipse(cr, 20, 16, 16, 14);
    // Shoulder and knee plates use the hat colour so that they match the helmet.
    shade(cr, depth(look.hat, front), 3);
  }
}

// Drawn hanging straight down with the hip near (24, 10), the anchor used in restPose. The boot is
// painted after the trouser leg and covers its rounded lower end.
void paintLeg(cairo_t* cr, const HumanoidLook& look, bool front) {
  capsule(cr, 24, 12, 24, 56, 14);
  shade(cr, depth(look.pants, front));
  // Boot with the toe pointing forward.
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 50);
  cairo_line_to(cr, 36, 50);
  cairo_line_to(cr, 36, 66);
  cairo_curve_to(cr, 46, 68, 46, 82, 40, 82);
  cairo_line_to(cr, 10, 82);
  cairo_close_path(cr);
  shade(cr, depth(look.boots, front), 3.5);
  cairo_rectangle(cr, 10, 50, 26, 6);
  flat(cr, depth(lighter(look.boots, 0.25), front), 2.5);
  if (look.armored) {
    kit::circle(cr, 26, 46, 9);
    shade(cr, depth(look.hat, front), 3);
  }
}

void paintBack(cairo_t* cr, const HumanoidLook& look) {
  Color c = look.back;
  switch (look.backPiece) {
    case Back::None:
      break;
    case Back::Cape:
      cairo_new_path(cr);
      cairo_move_to(cr, 56, 10);
      cairo_line_to(cr, 92, 10);
      cairo_curve_to(cr, 96, 60, 100, 100, 104, 126);
      // The hem runs from front to back in four scallops ending at x = 82, 60, 38 and 16, with
      // heights alternating between 130 and 124 to look ragged.
      for (int i = 0; i < 4; ++i) {
        double x = 104 - (i + 1) * 22;
        cairo_curve_to(cr, x + 16, 132, x + 6, 120, x, 130 - (i % 2) * 6);
      }
      cairo_curve_to(cr, 12, 100, 36, 50, 56, 10);
      cairo_close_path(cr);
      shade(cr, c);
      cairo_move_to(cr, 60, 16);
      cairo_curve_to(cr, 44, 60, 34, 90, 30, 120);
      cairo_set_line_width(cr, 3);
      kit::setColor(cr, withAlpha(darker(c, 0.35), 0.6));
      cairo_stroke(cr);
      break;
    case Back::Wings:
      // The far wing is drawn first and darker. The near one is shifted by 18 units and overlaps
      // it, so the pair reads as two layers.
      for (int w = 0; w < 2; ++w) {
        double off = w * 18;
        cairo_new_path(cr);
        cairo_move_to(cr, 84 - off, 40);
        cairo_curve_to(cr, 60 - off, -4, 20 - off, 0, 4 + off * 0.3, 8 + off);
        // Each pass adds one feather, 22 units lower and 12 further forward than the last. On the
        // far wing the tips run from (30, 38) to (66, 104).
        for (int i = 0; i < 4; ++i) {
          double y = 30 + off + i * 22;
          cairo_curve_to(cr, 24 - off * 0.3 + i * 6, y - 8, 20 + i * 10, y + 4, 30 + i * 12, y + 8);
        }
        cairo_curve_to(cr, 70, 110, 80, 70, 84 - off, 40);
        cairo_close_path(cr);
        shade(cr, w == 0 ? darker(c, 0.12) : c);
      }
      break;
    case Back::Scarf:
      cairo_new_path(cr);
      cairo_move_to(cr, 70, 12);
      cairo_curve_to(cr, 40, 14, 20, 30, 4, 24);
      cairo_line_to(cr, 10, 44);
      cairo_curve_to(cr, 30, 50, 50, 36, 76, 28);
      cairo_close_path(cr);
      shade(cr, c);
      break;
  }
}

void paintBow(cairo_t* cr, const HumanoidLook& look) {
  // Grip at (47, 90); the limbs bow forward, the string runs straight at x = 22.
  double tipTop = 8, tipBottom = 172;
  bool recurve = look.bowStyle == BowStyle::Spiked || look.bowStyle == BowStyle::Star ||
                 look.bowStyle == BowStyle::Golden;
  // These two bows are shorter. Both pairs of tips add up to 180, so the middle stays at y = 90,
  // where the grip and the pose's anchor are; any new length should keep that sum.
  if (look.bowStyle == BowStyle::Simple || look.bowStyle == BowStyle::Bone) {
    tipTop = 22;
    tipBottom = 158;
  }
  cairo_move_to(cr, 22, tipTop);
  cairo_line_to(cr, 22, tipBottom);
  cairo_set_line_width(cr, 2.5);
  kit::setColor(cr, lighter(look.glow, 0.3));
  cairo_stroke(cr);
  // The string is stroked a second time, wide and translucent, to give it a halo. This comes
  // before the limbs so that they cover its ends.
  if (look.bowStyle == BowStyle::Tech || look.bowStyle == BowStyle::Crystal ||
      look.bowStyle == BowStyle::Star) {
    cairo_move_to(cr, 22, tipTop);
    cairo_line_to(cr, 22, tipBottom);
    cairo_set_line_width(cr, 7);
    kit::setColor(cr, withAlpha(look.glow, 0.3));
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 22, tipTop);
  // Both shapes pass through the grip at (47, 90) and mirror about it. The recurve needs two
  // curves for each limb because its ends bend back the other way.
  if (recurve) {
    cairo_curve_to(cr, 38, tipTop + 4, 34, 40, 50, 60);
    cairo_curve_to(cr, 54, 70, 52, 80, 47, 90);
    cairo_curve_to(cr, 52, 100, 54, 110, 50, 120);
    cairo_curve_to(cr, 34, 140, 38, tipBottom - 4, 22, tipBottom);
  } else {
    cairo_curve_to(cr, 58, 30, 52, 70, 47, 90);
    cairo_curve_to(cr, 52, 110, 58, 150, 22, tipBottom);
  }
  double width = look.bowStyle == BowStyle::Long ? 7 : 9;
  inkedStroke(cr, width, look.bow);
  switch (look.bowStyle) {
    case BowStyle::Steel:
      for (double y : {40.0, 140.0}) {
        kit::circle(cr, 44, y, 3);
        kit::setColor(cr, lighter(look.bow, 0.6));
        cairo_fill(cr);
      }
      break;
    case BowStyle::Tech:
      for (double y : {36.0, 144.0}) {
        kit::circle(cr, 44, y, 5);
        shade(cr, look.glow, 2);
        kit::glow(cr, 44, y, 12, withAlpha(look.glow, 0.6));
      }
      break;
    case BowStyle::Crystal:
      for (double y : {tipTop, tipBottom}) {
        kit::regularPolygon(cr, 24, y, 10, 4);
        shade(cr, look.glow, 2.5);
      }
      break;
    case BowStyle::Star:
      for (double y : {tipTop, tipBottom}) {
        kit::star(cr, 22, y, 12, 5, 5);
        shade(cr, look.glow, 2.5);
      }
      break;
    case BowStyle::Spiked:
      for (double y : {44.0, 136.0}) {
        // Spikes lean away from the grip: the one at y = 44 points up and the one at y = 136
        // points down.
        double dir = y < 90 ? -1 : 1;
        kit::polygon(cr, {{48, y - 6}, {64, y + dir * 6}, {50, y + 6}});
        flat(cr, look.glow, 2.5);
      }
      break;
    case BowStyle::Bone:
      for (double y : {tipTop, tipBottom}) {
        kit::circle(cr, 19, y - 3, 5);
        kit::circle(cr, 25, y + 3, 5);
        flat(cr, look.bow, 2.5);
      }
      break;
    case BowStyle::Golden:
      kit::regularPolygon(cr, 49, 90, 8, 4);
      shade(cr, look.glow, 2.5);
      break;
    case BowStyle::Feather:
      for (double y : {tipTop, tipBottom}) {
        kit::ellipse(cr, 26, y, 6, 12);
        shade(cr, look.glow, 2.5);
      }
      break;
    default:
      break;
  }
  // Grip wrap.
  roundedRect(cr, 40, 78, 14, 24, 5);
  // Painted last so the wrap covers the join of the two limbs and any ornament at the centre.
  flat(cr, darker(look.trim, 0.2), 3);
}

void paintQuiver(cairo_t* cr, const HumanoidLook& look) {
  // Fletchings first so the tube covers their shafts.
  for (int i = 0; i < 3; ++i) {
    // Three arrows at x = 12, 22 and 32, with tops at 4, 7 and 10 so they step down towards the
    // front. The middle one takes the glow colour.
    double x = 12 + i * 10;
    kit::polygon(cr, {{x - 5, 26}, {x, 4 + i * 3}, {x + 5, 26}});
    flat(cr, i == 1 ? look.glow : look.trim, 2.5);
  }
  roundedRect(cr, 6, 22, 32, 74, 8);
  shade(cr, darker(look.boots, 0.05));
  cairo_rectangle(cr, 6, 28, 32, 7);
  flat(cr, look.trim, 2.5);
  cairo_rectangle(cr, 6, 80, 32, 6);
  flat(cr, look.trim, 2.5);
}

namespace {

// One entry of the pose: the anchor is the joint inside the part's own canvas, and that joint is
// what lands on (x, y) and what the part turns about.
struct PlacedPart {
  void (*paint)(cairo_t*, const HumanoidLook&);
  double anchorX, anchorY;  // anchor inside the part's canvas
  double x, y;              // where the anchor sits, feet at (0, 0), y down
  double degrees;
};

void headPart(cairo_t* cr, const HumanoidLook& l) {
  paintHead(cr, l);
}
void bodyPart(cairo_t* cr, const HumanoidLook& l) {
  paintBody(cr, l);
}
// PlacedPart and scaledJob hold plain function pointers that take only a look, so the near and far
// limbs need a wrapper each to fix the extra argument.
void armFront(cairo_t* cr, const HumanoidLook& l) {
  paintArm(cr, l, true);
}
void armBack(cairo_t* cr, const HumanoidLook& l) {
  paintArm(cr, l, false);
}
void legFront(cairo_t* cr, const HumanoidLook& l) {
  paintLeg(cr, l, true);
}
void legBack(cairo_t* cr, const HumanoidLook& l) {
  paintLeg(cr, l, false);
}
void backPart(cairo_t* cr, const HumanoidLook& l) {
  paintBack(cr, l);
}
void bowPart(cairo_t* cr, const HumanoidLook& l) {
  paintBow(cr, l);
}
void quiverPart(cairo_t* cr, const HumanoidLook& l) {
  paintQuiver(cr, l);
}

// The rest pose, back to front, at unscaled size.
const std::vector<PlacedPart>& restPose() {
  // The order is the paint order. The front arm starts at (10, -150) and its fist is 64 units
  // along, which puts it at (74, -150), exactly on the bow's grip; being drawn after the bow, the
  // hand closes over it. Moving either part means moving the other.
  static const std::vector<PlacedPart> pose = {
      {backPart, 74, 12, -8, -164, 0}, {quiverPart, 22, 40, -22, -140, -20},
      {armBack, 16, 18, -4, -150, -8}, {legBack, 24, 10, -8, -82, 0},
      {bodyPart, 48, 92, 0, -78, 0},   {legFront, 24, 10, 10, -82, 0},
      {headPart, 75, 132, 6, -160, 0}, {bowPart, 47, 90, 74, -150, 0},
      {armFront, 16, 18, 10, -150, 0},
  };
  return pose;
}

}  // namespace

// The caller's origin becomes the point between the feet and the figure rises from there, so
// callers translate to the ground line first. look.scale and look.faceLeft are not applied here.
void paintStanding(cairo_t* cr, const HumanoidLook& look, double height) {
  cairo_save(cr);
  // The pose is laid out for a figure about 290 units tall, so a height of 240 scales it by
  // roughly 0.83.
  double s = height / 290.0;
  cairo_scale(cr, s, s);
  for (const PlacedPart& p : restPose()) {
    if (p.paint == backPart && look.backPiece == Back::None) continue;
    cairo_save(cr);
    // Cairo applies these to the part in reverse: the anchor is moved to the origin, the part is
    // turned about it, and then it is carried to its place. In another order the part would swing
    // round its canvas corner. Each part has its own save and restore, so no transform builds up.
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, p.degrees * kPi / 180);
    cairo_translate(cr, -p.anchorX, -p.anchorY);
    p.paint(cr, look);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

SpriteJob scaledJob(const std::string& path, int w, int h, double scale,
                    void (*paint)(cairo_t*, const HumanoidLook&), const HumanoidLook& look) {
  // Rounding up keeps the last partial pixel: 75 units at a scale of 1.5 is 112.5, so the canvas
  // becomes 113 wide and the edge is not cut off.
  int sw = static_cast<int>(std::ceil(w * scale)), sh = static_cast<int>(std::ceil(h * scale));
  // The look is copied into the job, so the caller's object need not outlive it.
  return {path, sw, sh, [paint, look, scale](cairo_t* cr, int width, int) {
            if (look.faceLeft) {
              // Sends x to width minus x, which mirrors the part within its canvas. `width` is in
              // output pixels, so this has to come before the scale below.
              cairo_translate(cr, width, 0);
              cairo_scale(cr, -1, 1);
            }
            cairo_scale(cr, scale, scale);
            paint(cr, look);
          }};
}

// Bow and quiver are not added here; a caller that wants them registers them itself, as the heroes
// do.
void addHumanoidParts(SpriteList& out, const std::string& folder, const HumanoidLook& look) {
  double s = look.scale;
  out.push_back(scaledJob(folder + "\\Head", kHeadW, kHeadH, s, headPart, look));
  out.push_back(scaledJob(folder + "\\Body", kBodyW, kBodyH, s, bodyPart, look));
  out.push_back(scaledJob(folder + "\\ArmFront", kArmW, kArmH, s, armFront, look));
  out.push_back(scaledJob(folder + "\\ArmBack", kArmW, kArmH, s, armBack, look));
  out.push_back(scaledJob(folder + "\\LegFront", kLegW, kLegH, s, legFront, look));
  out.push_back(scaledJob(folder + "\\LegBack", kLegW, kLegH, s, legBack, look));
  // Looks without a back piece get no Back sprite at all, not an empty picture.
  if (look.backPiece != Back::None)
    out.push_back(scaledJob(folder + "\\Back", kBackW, kBackH, s, backPart, look));
}

}  // namespace art::body

namespace {

using art::body::Back;
using art::body::BowStyle;
using art::body::Headwear;
using art::body::HumanoidLook;
using art::kit::hex;

struct HeroSkin {
  const char* id;
  HumanoidLook look;
  art::kit::Color backdrop;
};

// Eleven colours of one type are passed by position, so two swapped values compile and only show
// in the picture. Flags such as armored and skull are not covered: they keep their defaults until
// heroSkins sets them.
HumanoidLook hero(std::uint32_t skin, std::uint32_t hair, std::uint32_t tunic, std::uint32_t trim,
                  std::uint32_t pants, std::uint32_t boots, std::uint32_t hat,
                  std::uint32_t hatTrim, std::uint32_t back, std::uint32_t bow, std::uint32_t glow,
                  Headwear headwear, Back backPiece, BowStyle bowStyle) {
  HumanoidLook l;
  l.skin = hex(skin);
  l.hair = hex(hair);
  l.tunic = hex(tunic);
  l.trim = hex(trim);
  l.pants = hex(pants);
  l.boots = hex(boots);
  l.hat = hex(hat);
  l.hatTrim = hex(hatTrim);
  l.back = hex(back);
  l.bow = hex(bow);
  l.glow = hex(glow);
  l.headwear = headwear;
  l.backPiece = backPiece;
  l.bowStyle = bowStyle;
  return l;
}

const std::vector<HeroSkin>& heroSkins() {
  // Built once, on the first call, and never changed afterwards. The picture jobs hold references
  // to these entries, which depends on the vector living until the program ends and not growing.
  static const std::vector<HeroSkin> skins = [] {
    std::vector<HeroSkin> s;
    // Common: the green-hooded woodsman.
    s.push_back(
        {"Archer_1",
         hero(0xffd2a8, 0x8a5a2b, 0x4f9a3a, 0xc8a05a, 0x6b4a2f, 0x5a3a22, 0x3f8a34, 0xe8d27a,
              0x3a7a30, 0xa86a34, 0xf4e8c8, Headwear::Hood, Back::Cape, BowStyle::Simple),
         hex(0x8fd46a)});
    // Yaki: straw hat wanderer in red and black with a long bow.
    s.push_back(
        {"Archer_2",
         hero(0xffd9b0, 0x2a2230, 0xd23a32, 0x2a2230, 0x3a3040, 0x2a2230, 0xe8c070, 0xb02a26,
              0xd23a32, 0x7a3a20, 0xffffff, Headwear::StrawHat, Back::Scarf, BowStyle::Long),
         hex(0xff9a7a)});
    // Sentinel: steel helmet, blue tabard, steel bow.
    s.push_back(
        {"Archer_3",
         hero(0xf0c8a0, 0x6a4a30, 0x2f62c8, 0xe8e8f0, 0x4a5068, 0x3a3f50, 0xb8c2d0, 0xe83a3a,
              0x2a4a9a, 0x9aa6b8, 0xffffff, Headwear::KnightHelm, Back::Cape, BowStyle::Steel),
         hex(0x7aa8ff)});
    // Veldra-14: machine archer with a glowing visor.
    s.push_back(
        {"Archer_4",
         hero(0xd8dde6, 0x3a4250, 0x4a5466, 0x28e0d0, 0x30384a, 0x22283a, 0xe4e8f0, 0x4a5466,
              0x000000, 0x3a4250, 0x28f0e0, Headwear::Visor, Back::None, BowStyle::Tech),
         hex(0x6ae8e0)});
    // Froster: fur hood, ice crystal bow.
    s.push_back(
        {"Archer_5",
         hero(0xffe0c8, 0xc8e8ff, 0x6ab8f0, 0xffffff, 0x3a6aa8, 0x2a4a80, 0x9ad4ff, 0xffffff,
              0x4a9ae0, 0x8ae0ff, 0xc8f4ff, Headwear::FurHood, Back::Cape, BowStyle::Crystal),
         hex(0xbfe8ff)});
    // Nova: star circlet, pink hair, starry bow.
    s.push_back(
        {"Archer_6",
         hero(0xffd8c0, 0xff6ac0, 0x8a4ae0, 0xffd040, 0x4a2a8a, 0x3a2070, 0xffd040, 0xffd040,
              0x5a2ab0, 0xb05aff, 0xffe870, Headwear::StarCirclet, Back::Cape, BowStyle::Star),
         hex(0xc89aff)});
    // Tirant: horned helm, black and crimson, spiked bow.
    s.push_back(
        {"Archer_7",
         hero(0xe8b898, 0x2a1a1a, 0x8a1a22, 0x2a2028, 0x2a2028, 0x1a1418, 0x3a3038, 0xe8dcc0,
              0x1e1620, 0x3a2a30, 0xff4a2a, Headwear::HornedHelm, Back::Cape, BowStyle::Spiked),
         hex(0xff7a5a)});
    // Mortos: the skull-faced hood with a bone bow and ghost-green glow.
    s.push_back(
        {"Archer_8",
         hero(0xf0ead8, 0x222228, 0x2a2a34, 0x5aff8a, 0x1e1e26, 0x141418, 0x26262e, 0x5aff8a,
              0x1a1a22, 0xe8e0c8, 0x5aff8a, Headwear::SkullHood, Back::Cape, BowStyle::Bone),
         hex(0x7ae8a0)});
    // Galahad: the paladin in white and gold.
    s.push_back(
        {"Archer_9",
         hero(0xf4c8a0, 0xe8b040, 0xf4f4fa, 0xffc830, 0x8a6a40, 0x6a4a2a, 0xffc830, 0x3a7aff,
              0x2a5ad0, 0xffc830, 0x4a9aff, Headwear::GoldHelm, Back::Cape, BowStyle::Golden),
         hex(0xffe08a)});
    // Angel: halo and white wings.
    s.push_back(
        {"Archer_10",
         hero(0xffe4d0, 0xffe27a, 0xffffff, 0x9ad8ff, 0xe8eef8, 0xc8a860, 0xffffff, 0xffffff,
              0xffffff, 0xf4f0e8, 0xfff27a, Headwear::Halo, Back::Wings, BowStyle::Feather),
         hex(0xfff4b0)});
    // Indices count from 0, so s[2] is Archer_3, s[6] is Archer_7, s[8] is Archer_9 and s[7] is
    // Archer_8. Inserting a hero anywhere but at the end shifts these on to the wrong one.
    s[2].look.armored = true;
    s[6].look.armored = true;
    s[8].look.armored = true;
    s[7].look.skull = true;
    s[3].look.skin = hex(0xd8dde6);
    return s;
  }();
  return skins;
}

// A backdrop disc in the hero's colour so portraits read apart at a glance.
void backdrop(cairo_t* cr, double cx, double cy, double r, art::kit::Color c) {
  art::kit::circle(cr, cx, cy, r);
  // The light centre is raised by 0.3 of the radius, so the disc is brightest above the middle,
  // behind the head.
  art::kit::fillRadial(cr, cx, cy - r * 0.3, r * 1.2, art::kit::lighter(c, 0.45), c);
  art::kit::outline(cr, 6);
  cairo_new_path(cr);
}

void bust(cairo_t* cr, const HeroSkin& h, double size, double cx, double top) {
  // Head and shoulders: the standing figure shown from the waist up.
  cairo_save(cr);
  // The figure is made 2.1 times as tall as the picture and hung from `top`. At size 256 it is
  // about 538 tall with its feet near y = 530, so only the upper part falls inside the canvas.
  double figure = size * 2.1;
  // In the pose the head sits 6 units forward out of 290, about 0.02 of the height; the shift to
  // the left brings the face back to the centre.
  cairo_translate(cr, cx - figure * 0.02, top + figure);
  art::body::paintStanding(cr, h.look, figure);
  cairo_restore(cr);
}

void heroHeadOnly(cairo_t* cr, const HeroSkin& h, double cx, double cy, double size) {
  cairo_save(cr);
  double s = size / 150.0;
  // Puts the point (75, 80) of the head canvas on (cx, cy). The face centre is at y = 88, so it
  // ends up slightly lower and leaves room for a hat.
  cairo_translate(cr, cx - 75 * s, cy - 80 * s);
  cairo_scale(cr, s, s);
  art::body::paintHead(cr, h.look);
  cairo_restore(cr);
}

art::Registrar heroes([](art::SpriteList& out) {
  using namespace art::body;
  for (const HeroSkin& h : heroSkins()) {
    // Rig parts live apart from the hero's three pictures: screens take the pictures of
    // "Sprites\Characters\<id>" by their position in name order (Card, Icon, Portrait).
    std::string parts = std::string("Sprites\\Heroes\\") + h.id;
    std::string folder = std::string("Sprites\\Characters\\") + h.id;
    addHumanoidParts(out, parts, h.look);
    // Bow and quiver are always made at scale 1, while the body parts above follow the look's own
    // scale.
    out.push_back(scaledJob(parts + "\\Bow", kBowW, kBowH, 1, bowPart, h.look));
    out.push_back(scaledJob(parts + "\\Quiver", kQuiverW, kQuiverH, 1, quiverPart, h.look));
    // Portrait: the info panel's big round picture.
    out.push_back({folder + "\\Portrait", 256, 256, [&h](cairo_t* cr, int w, int) {
                     backdrop(cr, w / 2.0, w / 2.0, w / 2.0 - 6, h.backdrop);
                     cairo_save(cr);
                     // The clip is 3 pixels smaller in radius than the disc, so the figure stays
                     // clear of the ring drawn round it.
                     art::kit::circle(cr, w / 2.0, w / 2.0, w / 2.0 - 9);
                     cairo_clip(cr);
                     bust(cr, h, 256, w / 2.0, -8);
                     cairo_restore(cr);
                   }});
    // Card: the hero list's tall picture, whole figure on a rounded panel.
    out.push_back({folder + "\\Card", 200, 280, [&h](cairo_t* cr, int w, int ht) {
                     art::kit::roundedRect(cr, 5, 5, w - 10, ht - 10, 22);
                     art::kit::fillVertical(cr, 5, ht - 5, art::kit::lighter(h.backdrop, 0.4),
                                            h.backdrop);
                     art::kit::outline(cr, 6);
                     cairo_new_path(cr);
                     // The shadow goes down before the figure so that the boots stand on it.
                     art::kit::dropShadow(cr, w / 2.0, ht - 26, 60, 12);
                     cairo_save(cr);
                     art::kit::roundedRect(cr, 8, 8, w - 16, ht - 16, 20);
                     cairo_clip(cr);
                     // The figure stands 16 pixels left of centre because the bow reaches forward
                     // to the right.
                     cairo_translate(cr, w / 2.0 - 16, ht - 22);
                     art::body::paintStanding(cr, h.look, 240);
                     cairo_restore(cr);
                   }});
    // Icon: the status bar's small round face.
    out.push_back({folder + "\\Icon", 96, 96, [&h](cairo_t* cr, int w, int) {
                     backdrop(cr, w / 2.0, w / 2.0, w / 2.0 - 4, h.backdrop);
                     cairo_save(cr);
                     art::kit::circle(cr, w / 2.0, w / 2.0, w / 2.0 - 6);
                     cairo_clip(cr);
                     // Moved left and down from the centre, as hats rise well above the face;
                     // whatever still runs over is cut by the circle.
                     heroHeadOnly(cr, h, w / 2.0 - 6, w / 2.0 + 8, 104);
                     cairo_restore(cr);
                   }});
  }
});

}  // namespace
