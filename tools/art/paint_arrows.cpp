// Every arrow in flight: one per hero, one per enemy kind, and the witch's bolt.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
using art::kit::darker;
using art::kit::hex;
using art::kit::lighter;
using art::kit::withAlpha;
namespace kit = art::kit;
namespace pal = art::kit::palette;

// Draws side-on projectiles flying towards +x and adds a paint job for each to the sprite list. An
// ArrowLook carries the colours and part choices, and paintArrow layers glow, shaft, fletching and
// head in that order, so the later parts cover the shaft's ends. Hero looks come from one fixed
// table whose order sets the number in the sprite name, while enemy looks are built where they are
// registered. The witch's bolt shares the list but not the look: its own painter places its parts
// from the canvas size it is given.
constexpr double kPi = 3.14159265358979323846;
constexpr int kArrowW = 128, kArrowH = 28;

// A value without a case in paintTip would leave the path empty, and the arrow would be drawn with
// no head.
enum class Tip { Leaf, Needle, Crystal, Star, Barbed, Bone, Broad, Javelin, Bomb, Spike };
enum class Fletch { Feathers, Fins, Flames, Wisps };

// arrow() fills this by position, so the order of the fields must match its return statement.
struct ArrowLook {
  Color shaft;
  Color tip;
  Color fletchA;
  Color fletchB;
  Tip head = Tip::Leaf;
  Fletch fletch = Fletch::Feathers;
  Color glow = {0, 0, 0, 0};  // alpha 0: no trail glow
};

// The fill keeps the path so the outline can follow the same edge; the path is then dropped so the
// next shape does not join on to it.
void flat(cairo_t* cr, Color c, double ink = 2.5) {
  kit::setColor(cr, c);
  cairo_fill_preserve(cr);
  kit::outline(cr, ink);
  cairo_new_path(cr);
}

// The tail parts lie around the shaft's rear end at x = 10. With cy = 14, the feathers and fins
// reach y = 2 and y = 26, which leaves 2 pixels of the 28 for their ink.
void paintFletching(cairo_t* cr, const ArrowLook& a, double cy) {
  switch (a.fletch) {
    case Fletch::Feathers:
      for (int i = 0; i < 2; ++i) {
        double dir = i == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, 34, cy);
        cairo_curve_to(cr, 24, cy + dir * 4, 12, cy + dir * 12, 4, cy + dir * 12);
        cairo_line_to(cr, 12, cy);
        cairo_close_path(cr);
        flat(cr, i == 0 ? a.fletchA : a.fletchB);
      }
      break;
    case Fletch::Fins:
      for (int i = 0; i < 2; ++i) {
        double dir = i == 0 ? -1 : 1;
        kit::polygon(cr, {{30, cy}, {8, cy + dir * 12}, {4, cy + dir * 12}, {10, cy}});
        flat(cr, i == 0 ? a.fletchA : a.fletchB);
      }
      break;
    case Fletch::Flames:
      for (int i = 0; i < 3; ++i) {
        double dir = i - 1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, 34, cy);
        cairo_curve_to(cr, 22, cy + dir * 10, 10, cy + dir * 8, 2, cy + dir * 11);
        cairo_curve_to(cr, 12, cy + dir * 2, 20, cy, 34, cy);
        flat(cr, i == 1 ? a.fletchB : a.fletchA, 2);
      }
      break;
    case Fletch::Wisps:
      for (int i = 0; i < 3; ++i) {
        // The puffs shrink towards the shaft and alternate sides: x = 8, 17, 26 with radii 6, 5,
        // 4, the middle one below the centre line and the others above it.
        kit::circle(cr, 8 + i * 9, cy + (i % 2 ? 4 : -4), 6 - i);
        flat(cr, i % 2 ? a.fletchB : a.fletchA, 2);
      }
      break;
  }
}

// The heads are measured back from x = 124, close to the canvas edge. The shaft's end point at x =
// 108 falls inside each of these shapes, so a new head has to reach behind it too or a gap will
// show.
void paintTip(cairo_t* cr, const ArrowLook& a, double cy) {
  double x = kArrowW - 4;
  switch (a.head) {
    case Tip::Leaf:
      kit::polygon(cr, {{x - 22, cy - 9}, {x, cy}, {x - 22, cy + 9}, {x - 18, cy}});
      break;
    case Tip::Needle:
      kit::polygon(cr, {{x - 26, cy - 5}, {x, cy}, {x - 26, cy + 5}});
      break;
    case Tip::Crystal:
      kit::polygon(cr, {{x - 24, cy}, {x - 12, cy - 10}, {x, cy}, {x - 12, cy + 10}});
      break;
    case Tip::Star:
      kit::star(cr, x - 10, cy, 11, 5, 5, kPi / 2);
      break;
    case Tip::Barbed:
      kit::polygon(cr, {{x - 26, cy - 11},
                        {x - 18, cy - 4},
                        {x, cy},
                        {x - 18, cy + 4},
                        {x - 26, cy + 11},
                        {x - 20, cy}});
      break;
    case Tip::Bone:
      kit::polygon(cr,
                   {{x - 20, cy - 7}, {x - 2, cy - 2}, {x, cy}, {x - 2, cy + 2}, {x - 20, cy + 7}});
      break;
    case Tip::Broad:
      kit::polygon(cr, {{x - 26, cy - 12}, {x, cy}, {x - 26, cy + 12}, {x - 20, cy}});
      break;
    case Tip::Javelin:
      kit::polygon(cr, {{x - 30, cy - 6}, {x, cy}, {x - 30, cy + 6}});
      break;
    case Tip::Bomb:
      kit::circle(cr, x - 12, cy, 11);
      break;
    case Tip::Spike:
      kit::polygon(cr, {{x - 30, cy - 12},
                        {x - 20, cy - 4},
                        {x, cy},
                        {x - 20, cy + 4},
                        {x - 30, cy + 12},
                        {x - 24, cy}});
      break;
  }
  kit::setColor(cr, a.tip);
  cairo_fill_preserve(cr);
  kit::outline(cr, 2.5);
  cairo_new_path(cr);
  // The spark waits until the ball is filled and its path cleared. It sits just above and behind
  // the ball, at (100, 4) against the ball's centre of (112, 14).
  if (a.head == Tip::Bomb) {
    kit::sparkle(cr, x - 24, cy - 10, 7, hex(0xfff070));
  }
}

void paintArrow(cairo_t* cr, const ArrowLook& a) {
  double cy = kArrowH / 2.0;
  if (a.glow.a > 0) {
    cairo_save(cr);
    // Squashing the round glow makes it a long trail: its radius of 57.6 becomes about 17 pixels
    // in height. Dividing cy by the same 0.3 cancels the squash for the centre, so 14 / 0.3 * 0.3
    // lands back on 14.
    cairo_scale(cr, 1, 0.3);
    kit::glow(cr, kArrowW * 0.6, cy / 0.3, kArrowW * 0.45, withAlpha(a.glow, 0.5));
    cairo_restore(cr);
  }
  // Shaft: inked then coloured so it reads against any sky.
  cairo_move_to(cr, 10, cy);
  cairo_line_to(cr, kArrowW - 20.0, cy);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 8);
  kit::setColor(cr, pal::kOutline);
  // Keeping the path lets the colour run along the same line; 8 under 3.5 leaves 2.25 pixels of
  // ink on either side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.5);
  kit::setColor(cr, a.shaft);
  cairo_stroke(cr);
  paintFletching(cr, a, cy);
  paintTip(cr, a, cy);
}

void paintWitchBolt(cairo_t* cr, int w, int h) {
  // A green skull-flame comet, head forward (+x).
  double cy = h / 2.0;
  cairo_save(cr);
  cairo_scale(cr, 1, 0.5);
  kit::glow(cr, w * 0.55, cy / 0.5, w * 0.45, withAlpha(hex(0x9aff5a), 0.6));
  cairo_restore(cr);
  cairo_new_path(cr);
  // The tail narrows to a point at x = 4, while the front ends in a straight edge 14 pixels behind
  // the canvas edge. The round head is painted afterwards to cover that edge.
  cairo_move_to(cr, w - 14.0, cy - 14);
  cairo_curve_to(cr, w * 0.5, cy - 16, w * 0.3, cy - 4, 4, cy);
  cairo_curve_to(cr, w * 0.3, cy + 4, w * 0.5, cy + 16, w - 14.0, cy + 14);
  cairo_close_path(cr);
  kit::fillVertical(cr, cy - 16, cy + 16, hex(0xd8ffb0), hex(0x4ab020));
  kit::outline(cr, 3);
  cairo_new_path(cr);
  kit::circle(cr, w - 20.0, cy, 14);
  // The bright centre is moved 4 pixels up and back from the ball's own centre, so the head looks
  // lit from above.
  kit::fillRadial(cr, w - 24.0, cy - 4, 16, hex(0xffffff), hex(0x9aff5a));
  kit::outline(cr, 3);
  cairo_new_path(cr);
  kit::sparkle(cr, w - 20.0, cy, 9);
}

// A glow needs both of the last two arguments. A colour given without an alpha keeps alpha 0, and
// paintArrow then skips the glow.
ArrowLook arrow(std::uint32_t shaft, std::uint32_t tip, std::uint32_t a, std::uint32_t b, Tip t,
                Fletch f, std::uint32_t glow = 0, double glowAlpha = 0) {
  return {hex(shaft), hex(tip), hex(a), hex(b), t, f, hex(glow, glowAlpha)};
}

const std::vector<ArrowLook>& heroArrows() {
  // Same order and colours as the heroes, so a shot says whose it is.
  static const std::vector<ArrowLook> looks = {
      arrow(0xa86a34, 0xb8c2d0, 0x4f9a3a, 0xe8d27a, Tip::Leaf, Fletch::Feathers),
      arrow(0x2a2230, 0xd8dce4, 0xd23a32, 0xffffff, Tip::Needle, Fletch::Feathers),
      arrow(0x9aa6b8, 0xe8ecf4, 0x2f62c8, 0xe83a3a, Tip::Broad, Fletch::Fins),
      arrow(0x3a4250, 0x28f0e0, 0x28e0d0, 0x4a5466, Tip::Needle, Fletch::Fins, 0x28f0e0, 1),
      arrow(0x8ae0ff, 0xc8f4ff, 0xffffff, 0x6ab8f0, Tip::Crystal, Fletch::Fins, 0x8ae0ff, 1),
      arrow(0xb05aff, 0xffe870, 0xff6ac0, 0xffd040, Tip::Star, Fletch::Wisps, 0xc89aff, 1),
      arrow(0x3a2a30, 0xff4a2a, 0x8a1a22, 0x2a2028, Tip::Barbed, Fletch::Flames),
      arrow(0xe8e0c8, 0xf0ead8, 0x2a2a34, 0x5aff8a, Tip::Bone, Fletch::Wisps, 0x5aff8a, 1),
      arrow(0xffc830, 0xffe27a, 0xffffff, 0x3a7aff, Tip::Broad, Fletch::Feathers),
      arrow(0xf4f0e8, 0xfff27a, 0xffffff, 0x9ad8ff, Tip::Leaf, Fletch::Feathers, 0xfff27a, 1),
  };
  return looks;
}

// The job keeps its own copy of the look, because the enemy looks are temporaries that are gone
// before the job runs. The size passed in is ignored, since paintArrow works in the fixed canvas
// size.
art::SpriteJob arrowJob(const std::string& path, const ArrowLook& look) {
  return {path, kArrowW, kArrowH, [look](cairo_t* cr, int, int) { paintArrow(cr, look); }};
}

art::Registrar arrows([](art::SpriteList& out) {
  const std::vector<ArrowLook>& heroes = heroArrows();
  // Table index 0 becomes Arrow_Archer_1, so moving a row in heroArrows gives that arrow to
  // another hero.
  for (size_t i = 0; i < heroes.size(); ++i)
    out.push_back(arrowJob("Sprites\\Arrows\\Arrow_Archer_" + std::to_string(i + 1), heroes[i]));
  out.push_back(
      arrowJob("Sprites\\Arrows\\Arrow_Enemy_Arrow",
               arrow(0x6a4a2a, 0x8a949e, 0xb0552a, 0x3a2a20, Tip::Barbed, Fletch::Feathers)));
  out.push_back(
      arrowJob("Sprites\\Arrows\\Arrow_Enemy_Shield",
               arrow(0x8a5a2a, 0xc8ccd4, 0x6a5a48, 0xb8b8c0, Tip::Javelin, Fletch::Fins)));
  out.push_back(arrowJob("Sprites\\Arrows\\Arrow_Enemy_Boom",
                         arrow(0x5a4a3a, 0x2a2a32, 0xff8a1a, 0x3a3a3a, Tip::Bomb, Fletch::Fins)));
  out.push_back(arrowJob("Sprites\\Arrows\\Arrow_Enemy_Boss",
                         arrow(0x5a3a2a, 0xc8ccd4, 0x9a8ab0, 0x5a3a2a, Tip::Spike, Fletch::Fins)));
  out.push_back({"Sprites\\Arrows\\Arrow_Enemy_Witch", 96, 36, paintWitchBolt});
});

}  // namespace
