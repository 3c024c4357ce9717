// The humanoid part painters shared by the heroes and the humanoid enemies.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace art::body {

enum class Headwear {
  Hood,
  StrawHat,
  KnightHelm,
  Visor,
  FurHood,
  StarCirclet,
  HornedHelm,
  SkullHood,
  GoldHelm,
  Halo,
  GoblinCap,
  WitchHat,
  IronHelm,
  Goggles,
  OgreBrow,
};

enum class Back { None, Cape, Wings, Scarf };
enum class BowStyle { Simple, Long, Steel, Tech, Crystal, Star, Spiked, Bone, Golden, Feather };

/// Everything that makes one character's parts its own. Colours are flat bases; the painters
/// shade them.
struct HumanoidLook {
  kit::Color skin;
  kit::Color hair;
  kit::Color tunic;
  kit::Color trim;
  kit::Color pants;
  kit::Color boots;
  kit::Color hat;
  kit::Color hatTrim;
  kit::Color back;
  kit::Color bow;
  kit::Color glow;  // string, gems and eye glints
  Headwear headwear = Headwear::Hood;
  Back backPiece = Back::None;
  BowStyle bowStyle = BowStyle::Simple;
  bool skull = false;  // bone face with glowing sockets
  bool pointyEars = false;
  bool armored = false;  // plates on shoulders and knees
  bool beard = false;
  double scale = 1.0;     // the boss is drawn bigger on the same layout
  bool faceLeft = false;  // enemies come from the right, so their parts are painted mirrored
};

/// Outline width at full art size.
inline constexpr double kInk = 4.0;

/// The house look (gradient, top light band, dark outline) for parts and the enemies' gear. Unlike
/// kit::shadeShape the band does not eat the path before the outline is stroked. Consumes the
/// path.
void shade(cairo_t* cr, kit::Color c, double ink = kInk);

/// Unscaled canvas sizes of each part; the rigs place parts by these.
inline constexpr int kHeadW = 150, kHeadH = 150;
inline constexpr int kBodyW = 96, kBodyH = 104;
inline constexpr int kArmW = 96, kArmH = 36;
inline constexpr int kLegW = 48, kLegH = 86;
inline constexpr int kBackW = 140, kBackH = 140;
inline constexpr int kBowW = 70, kBowH = 180;
inline constexpr int kQuiverW = 44, kQuiverH = 100;

void paintHead(cairo_t* cr, const HumanoidLook& look);
void paintBody(cairo_t* cr, const HumanoidLook& look);
void paintArm(cairo_t* cr, const HumanoidLook& look, bool front);
void paintLeg(cairo_t* cr, const HumanoidLook& look, bool front);
void paintBack(cairo_t* cr, const HumanoidLook& look);
void paintBow(cairo_t* cr, const HumanoidLook& look);
void paintQuiver(cairo_t* cr, const HumanoidLook& look);
/// The whole character standing at rest, feet at (0, 0), `height` pixels tall; for portraits.
void paintStanding(cairo_t* cr, const HumanoidLook& look, double height);

/// Adds Head, Body, ArmFront, ArmBack, LegFront, LegBack (and Back when the look has one)
/// under `folder` ("Sprites\Heroes\Archer_1").
void addHumanoidParts(SpriteList& out, const std::string& folder, const HumanoidLook& look);

/// A job whose painter runs `paint` at the look's scale on a canvas of the unscaled size.
SpriteJob scaledJob(const std::string& path, int w, int h, double scale,
                    void (*paint)(cairo_t*, const HumanoidLook&), const HumanoidLook& look);

}  // namespace art::body
