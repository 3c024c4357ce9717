// The five campaign enemy kinds: their bodies, weapons, the witch's shield and the ice overlays.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/paint_characters.h"

namespace {

using art::body::Back;
using art::body::BowStyle;
using art::body::Headwear;
using art::body::HumanoidLook;
using art::body::shade;
using art::kit::Color;
using art::kit::darker;
using art::kit::hex;
using art::kit::withAlpha;
namespace kit = art::kit;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;
// Builds the base look that the five kinds start from. Hair is derived from the skin, the back
// piece takes the tunic colour and the bow is a fixed brown, so a kind that wants something else
// must overwrite the field after this call.
HumanoidLook look(std::uint32_t skin, std::uint32_t tunic, std::uint32_t trim, std::uint32_t pants,
                  std::uint32_t boots, std::uint32_t hat, std::uint32_t hatTrim, std::uint32_t glow,
                  Headwear headwear) {
  HumanoidLook l;
  l.faceLeft = true;
  l.skin = hex(skin);
  l.hair = darker(hex(skin), 0.5);
  l.tunic = hex(tunic);
  l.trim = hex(trim);
  l.pants = hex(pants);
  l.boots = hex(boots);
  l.hat = hex(hat);
  l.hatTrim = hex(hatTrim);
  l.back = hex(tunic);
  l.bow = hex(0x8a5a2a);
  l.glow = hex(glow);
  l.headwear = headwear;
  return l;
}

// Goblin archer: green skin, big ears, leather cap, rust tunic.
HumanoidLook archerLook() {
  HumanoidLook l = look(0x8ccf4a, 0xb0552a, 0xe0c080, 0x5a4030, 0x3a2a20, 0x7a4a28, 0xd0a060,
                        0xfff0c0, Headwear::GoblinCap);
  l.pointyEars = true;
  l.bowStyle = BowStyle::Simple;
  l.backPiece = Back::Scarf;
  // Replaces the tunic colour that look() put here, so the scarf stands out from the tunic.
  l.back = hex(0x6a3a20);
  return l;
}

// Witch: lilac skin, tall purple hat, violet robe, acid-green magic.
HumanoidLook witchLook() {
  // Trim, hat trim and glow share one acid green, which the staff's glow and the witch's shield
  // repeat; change them together to keep the set matching.
  HumanoidLook l = look(0xd8c8f0, 0x5a2a8a, 0x9aff5a, 0x3a1a5a, 0x2a1440, 0x4a1a7a, 0x9aff5a,
                        0x9aff5a, Headwear::WitchHat);
  l.hair = hex(0x2a1a3a);
  l.backPiece = Back::Cape;
  l.back = hex(0x3a1460);
  return l;
}

// Orc shield bearer: grey-green skin, kettle helmet, plated shoulders.
HumanoidLook shieldLook() {
  // Hair and back colour stay as look() derived them.
  HumanoidLook l = look(0x9ab08a, 0x6a5a48, 0xb8b8c0, 0x4a4038, 0x2a2420, 0x8a949e, 0xb8b8c0,
                        0xffffff, Headwear::IronHelm);
  l.armored = true;
  l.pointyEars = true;
  return l;
}

// Goblin bomber: orange jumpsuit and goggles, small and quick.
HumanoidLook boomLook() {
  HumanoidLook l = look(0x7ac84a, 0xff8a1a, 0x3a3a3a, 0x5a4a3a, 0x2a2420, 0x6a4a2a, 0xd0a060,
                        0x7ae0ff, Headwear::Goggles);
  l.pointyEars = true;
  // addKind() applies this to the ice overlays too: the head becomes 117 by 117 and the body 108
  // by 171.
  l.scale = 0.9;
  return l;
}

// Ogre boss: big purple-grey brute with a beard and a horn.
HumanoidLook bossLook() {
  HumanoidLook l = look(0x9a8ab0, 0x5a3a2a, 0xc8a060, 0x3a2a2a, 0x2a1a1a, 0x5a3a2a, 0xe8dcc0,
                        0xffd040, Headwear::OgreBrow);
  l.hair = hex(0x3a2a3a);
  l.beard = true;
  l.armored = true;
  l.hat = hex(0x7a6a5a);
  // The ice overlays grow to 195 by 195 and 180 by 285. The club has its own fixed size and
  // doesn't follow this value.
  l.scale = 1.5;
  return l;
}

// Heights are fixed pixels for the 200 px canvas it is registered with, and only the centre
// follows the width. Another canvas height would not rescale the staff.
void paintStaff(cairo_t* cr, int w, int) {
  // Crooked staff with a glowing orb held in a claw.
  double cx = w / 2.0;
  cairo_move_to(cr, cx, 196);
  cairo_curve_to(cr, cx - 6, 140, cx + 6, 90, cx - 2, 52);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 15);
  kit::setColor(cr, pal::kOutline);
  // The curve is kept for the wood stroke; 8 px over 15 px leaves 3.5 px of outline on both sides.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 8);
  kit::setColor(cr, hex(0x6a3a1a));
  cairo_stroke(cr);
  kit::glow(cr, cx, 32, 30, withAlpha(hex(0x9aff5a), 0.7));
  kit::circle(cr, cx, 32, 14);
  // The light centre is moved 4 px up and left, so the orb looks lit from that side.
  kit::fillRadial(cr, cx - 4, 28, 16, hex(0xeaffc8), hex(0x5ad02a));
  kit::outline(cr, 3.5);
  cairo_new_path(cr);
  // The two prongs mirror each other and start near the top of the shaft. They are painted after
  // the orb so they close in front of it.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx - 2, 54);
    cairo_curve_to(cr, cx + side * 18, 48, cx + side * 20, 30, cx + side * 10, 18);
    cairo_set_line_width(cr, 9);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    kit::setColor(cr, hex(0x6a3a1a));
    cairo_stroke(cr);
  }
}

void paintWitchShield(cairo_t* cr, int w, int h) {
  // A bubble of green hexes: clearly magic, see-through so the target stays readable.
  double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 6, ry = h / 2.0 - 6;
  kit::ellipse(cr, cx, cy, rx, ry);
  // The gradient uses the larger radius, 144 px on the 230 by 300 canvas. The sides, 109 px out,
  // therefore stay fainter than the top and bottom.
  kit::fillRadial(cr, cx, cy, std::max(rx, ry), withAlpha(hex(0x9aff5a), 0.05),
                  withAlpha(hex(0x5ad02a), 0.45));
  cairo_new_path(cr);
  cairo_save(cr);
  kit::ellipse(cr, cx, cy, rx, ry);
  // Limits the cells to the bubble until the restore below.
  cairo_clip(cr);
  cairo_new_path(cr);
  // Rows are 34 px apart and cells 40 px. Dividing y by 34 recovers the row number, so the row at
  // y = 34 is odd and starts at x = 20, half a cell in. Running 30 px past the canvas covers the
  // far edges.
  for (double y = 0; y < h + 30; y += 34)
    for (double x = ((static_cast<int>(y / 34) % 2) ? 20 : 0); x < w + 30; x += 40)
      kit::regularPolygon(cr, x, y, 20, 6, kPi / 6);
  cairo_set_line_width(cr, 2);
  kit::setColor(cr, withAlpha(hex(0xd0ffa0), 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The ellipse is built again because clipping consumed the earlier one. The clip is gone by now,
  // so the rim keeps its full thickness.
  kit::ellipse(cr, cx, cy, rx, ry);
  cairo_set_line_width(cr, 5);
  kit::setColor(cr, withAlpha(hex(0xd0ffa0), 0.9));
  cairo_stroke(cr);
  kit::ellipse(cr, cx - rx * 0.35, cy - ry * 0.55, rx * 0.28, ry * 0.12);
  kit::setColor(cr, withAlpha(pal::kWhite, 0.6));
  cairo_fill(cr);
}

void paintTowerShield(cairo_t* cr, int w, int h) {
  // Kite shield: wood planks, iron rim and boss; big enough to cover head and chest.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 14);
  cairo_curve_to(cr, w * 0.3, 4, w * 0.7, 4, w - 8.0, 14);
  cairo_curve_to(cr, w - 4.0, h * 0.55, w * 0.7, h * 0.85, w / 2.0, h - 6.0);
  cairo_curve_to(cr, w * 0.3, h * 0.85, 4, h * 0.55, 8, 14);
  cairo_close_path(cr);
  // The outline is needed again for the clip and for the rim after the path has been used up. This
  // copy belongs to the function and must be freed with cairo_path_destroy().
  cairo_path_t* outlinePath = cairo_copy_path(cr);
  shade(cr, hex(0xb07a3a), 10);
  cairo_save(cr);
  cairo_append_path(cr, outlinePath);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Seams at a quarter, half and three quarters of the width give four planks; at 120 px they fall
  // at 30, 60 and 90.
  for (double x = w / 4.0; x < w; x += w / 4.0) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  cairo_set_line_width(cr, 3);
  kit::setColor(cr, darker(hex(0xb07a3a), 0.4));
  cairo_stroke(cr);
  // Painted while the clip is active, so the ends of the band follow the curved edge of the
  // shield.
  cairo_rectangle(cr, 0, h * 0.3, w, 14);
  shade(cr, hex(0x8a949e), 3);
  cairo_restore(cr);
  // Must come after the restore, or the clip would cut away the outer half of the rim.
  cairo_append_path(cr, outlinePath);
  cairo_set_line_width(cr, 8);
  kit::setColor(cr, hex(0x8a949e));
  cairo_stroke(cr);
  cairo_path_destroy(outlinePath);
  // The extra 7 px is half the band's height, which centres the boss on the band.
  kit::circle(cr, w / 2.0, h * 0.3 + 7, 16);
  shade(cr, hex(0xc8ccd4), 3.5);
  kit::star(cr, w / 2.0, h * 0.62, 14, 6, 3);
  shade(cr, pal::kRed, 2.5);
}

void paintSpear(cairo_t* cr, int w, int h) {
  // Horizontal, point forward (+x): the bearer's jab weapon.
  double cy = h / 2.0;
  cairo_move_to(cr, 6, cy);
  // The shaft stops at the notch in the back of the head, 34 px from the right edge. The head is
  // painted afterwards and hides the round cap.
  cairo_line_to(cr, w - 34.0, cy);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 13);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 6);
  kit::setColor(cr, hex(0x8a5a2a));
  cairo_stroke(cr);
  kit::polygon(cr, {{w - 40.0, cy - 10}, {w - 4.0, cy}, {w - 40.0, cy + 10}, {w - 34.0, cy}});
  shade(cr, hex(0xc8ccd4), 3);
}

void paintBomb(cairo_t* cr, int w, int h) {
  // Round black bomb with a lit fuse; the red band marks it as the thing to shoot.
  double cx = w / 2.0, cy = h * 0.58, r = w * 0.4;
  kit::circle(cr, cx, cy, r);
  kit::fillRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.4, hex(0x6a6a7a), hex(0x1a1a22));
  kit::outline(cr, 4.5);
  cairo_new_path(cr);
  cairo_save(cr);
  kit::circle(cr, cx, cy, r);
  // Trims the plain rectangle of the red band to the round body.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, cy - 6, w, 12);
  kit::setColor(cr, pal::kRed);
  cairo_fill(cr);
  cairo_restore(cr);
  kit::ellipse(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.14);
  kit::setColor(cr, withAlpha(pal::kWhite, 0.7));
  cairo_fill(cr);
  // Overlaps the body by 6 px so that no gap shows under the cap.
  kit::roundedRect(cr, cx - 10, cy - r - 8, 20, 14, 3);
  shade(cr, hex(0x8a949e), 3);
  // The fuse leaves from the top of the cap, and its end point is where the glow and the sparkle
  // are centred.
  cairo_move_to(cr, cx, cy - r - 8);
  cairo_curve_to(cr, cx + 4, cy - r - 24, cx + 18, cy - r - 20, cx + 20, cy - r - 30);
  cairo_set_line_width(cr, 4);
  kit::setColor(cr, hex(0xc8a060));
  cairo_stroke(cr);
  kit::glow(cr, cx + 20, cy - r - 30, 14, withAlpha(pal::kOrange, 0.9));
  kit::sparkle(cr, cx + 20, cy - r - 30, 10, hex(0xfff070));
}

void paintClub(cairo_t* cr, int w, int h) {
  // Vertical, handle at the bottom: a knotted log studded with iron.
  double cx = w / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9, h - 8.0);
  cairo_line_to(cr, cx + 9, h - 8.0);
  // Widens from the narrow handle to the head; the third curve mirrors this one back down the left
  // side.
  cairo_curve_to(cr, cx + 14, h * 0.6, cx + w * 0.42, h * 0.3, cx + w * 0.36, 22);
  cairo_curve_to(cr, cx + w * 0.2, 4, cx - w * 0.2, 4, cx - w * 0.36, 22);
  cairo_curve_to(cr, cx - w * 0.42, h * 0.3, cx - 14, h * 0.6, cx - 9, h - 8.0);
  cairo_close_path(cr);
  shade(cr, hex(0x9a6a3a), 5);
  for (int i = 0; i < 6; ++i) {
    // Integer division by 2 gives the row and the remainder gives the side. At 110 px wide the
    // rows lie at y = 34, 68 and 102, with studs 33, 27 and 21 px from the centre, narrowing with
    // the log.
    double y = 34 + (i / 2) * 34.0, x = cx + ((i % 2) ? 1 : -1) * (w * 0.3 - (i / 2) * 6);
    kit::polygon(cr, {{x - 6, y - 6}, {x + ((i % 2) ? 14 : -14), y}, {x - 6, y + 6}});
    shade(cr, hex(0xc8ccd4), 2.5);
  }
  // The grip wrap goes on last, over the lower part of the handle.
  kit::roundedRect(cr, cx - 12, h - 50.0, 24, 30, 5);
  shade(cr, hex(0x5a3a2a), 3);
}

void paintIce(cairo_t* cr, int w, int h) {
  // A faceted ice shell; the game fades it in when the enemy freezes.
  double cx = w / 2.0, cy = h / 2.0;
  std::vector<std::pair<double, double>> pts;
  // One factor per corner, so the count must match the ten steps of the loop. None exceeds 1,
  // which keeps the corners within the 6 px margin.
  const double jag[] = {1.0, 0.86, 0.98, 0.82, 1.0, 0.9, 0.96, 0.84, 1.0, 0.88};
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and moves 36 degrees per corner.
    double a = -kPi / 2 + i * 2 * kPi / 10;
    pts.push_back(
        {cx + std::cos(a) * (w / 2.0 - 6) * jag[i], cy + std::sin(a) * (h / 2.0 - 6) * jag[i]});
  }
  kit::polygon(cr, pts);
  kit::fillVertical(cr, 0, h, withAlpha(hex(0xe8faff), 0.75), withAlpha(hex(0x6ac8f0), 0.7));
  kit::outline(cr, 4, hex(0x2a6aa0));
  cairo_new_path(cr);
  // Facet lines run only to the even corners, which are the ones that stick out furthest.
  for (int i = 0; i < 10; i += 2) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, pts[i].first, pts[i].second);
  }
  cairo_set_line_width(cr, 2);
  kit::setColor(cr, withAlpha(pal::kWhite, 0.6));
  cairo_stroke(cr);
  kit::polygon(cr, {{cx - w * 0.3, cy - h * 0.25},
                    {cx - w * 0.18, cy - h * 0.32},
                    {cx - w * 0.1, cy + h * 0.05},
                    {cx - w * 0.22, cy + h * 0.1}});
  kit::setColor(cr, withAlpha(pal::kWhite, 0.55));
  cairo_fill(cr);
}

// Rounds fractional sizes up so that scaling doesn't trim a sprite: 12.2 becomes 13. The painter
// is a plain function pointer, so it can't carry captured values.
art::SpriteJob job(const std::string& path, double w, double h, void (*paint)(cairo_t*, int, int)) {
  return {path, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), paint};
}

// Registers the body parts and the two ice overlays of one kind under its folder. The overlays
// need only a scaled canvas, because paintIce() places its corners from the width and height.
void addKind(art::SpriteList& out, const char* id, const HumanoidLook& l) {
  std::string folder = std::string("Sprites\\Enemies\\") + id;
  art::body::addHumanoidParts(out, folder, l);
  double s = l.scale;
  out.push_back(job(folder + "\\IceHead", 130 * s, 130 * s, paintIce));
  out.push_back(job(folder + "\\IceBody", 120 * s, 190 * s, paintIce));
}

// Forwards to paintBow() in the form handed to scaledJob(), with the look passed along as an
// argument.
void bowPart(cairo_t* cr, const HumanoidLook& l) {
  art::body::paintBow(cr, l);
}

// Each kind is added first and its own gear after it. The gear paths repeat the id by hand, so a
// renamed kind needs both changed. Gear sizes are written out in full and don't use the look's
// scale.
art::Registrar enemies([](art::SpriteList& out) {
  addKind(out, "Enemy_Arrow", archerLook());
  // Builds the archer's look a second time so the bow uses the same colours and style as the body.
  out.push_back(art::body::scaledJob("Sprites\\Enemies\\Enemy_Arrow\\Bow", art::body::kBowW,
                                     art::body::kBowH, 1, bowPart, archerLook()));
  addKind(out, "Enemy_Witch", witchLook());
  out.push_back(job("Sprites\\Enemies\\Enemy_Witch\\Staff", 60, 200, paintStaff));
  out.push_back(job("Sprites\\Enemies\\ShieldEnemy_1", 230, 300, paintWitchShield));
  addKind(out, "Enemy_Shield", shieldLook());
  out.push_back(job("Sprites\\Enemies\\Enemy_Shield\\Shield", 120, 170, paintTowerShield));
  out.push_back(job("Sprites\\Enemies\\Enemy_Shield\\Spear", 190, 26, paintSpear));
  addKind(out, "Enemy_Boom", boomLook());
  out.push_back(job("Sprites\\Enemies\\Enemy_Boom\\Bomb", 110, 130, paintBomb));
  addKind(out, "Enemy_Boss", bossLook());
  out.push_back(job("Sprites\\Enemies\\Enemy_Boss\\Club", 110, 250, paintClub));
});

}  // namespace
