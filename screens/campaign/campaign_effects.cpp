// Pools and covers of the Campaign screen.
#include "screens/campaign/campaign_effects.h"

#include <string>

#include "core/prefaps_list.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/coin_burst.h"
#include "ui/floating_figure.h"
#include "ui/object_pool_move_to_pos.h"

namespace screens::campaign {

namespace {
constexpr int kDamageFigures = 16;
constexpr int kHeadShots = 6;
constexpr int kCoinLabels = 10;
// A burst never has more particles than a pool has pieces.
constexpr int kPieces = 100;
constexpr int kCoinParticles = 30;
constexpr int kDiamondParticles = 12;

// Makes `count` holders with a centred pivot, so placing a holder puts the middle of its figure on
// the point. `fill` runs last for each holder and decides what starts hidden, the picture inside
// or the whole holder.
engine::GameObject& figurePool(engine::GameObject& canvas, const char* name, int count,
                               const std::function<void(engine::GameObject& holder)>& fill) {
  engine::GameObject& pool = uiStretch(canvas, name);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& holder = anchored(pool, "Figure", {0, 0}, {0, 0}, {260, 90});
    holder.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    fill(holder);
  }
  return pool;
}

// Only the pieces start hidden. The pool node stays active, since a piece switched on under an
// inactive parent would not show.
engine::GameObject& piecePool(engine::GameObject& canvas, const char* name, const char* sprite) {
  engine::GameObject& pool = anchored(canvas, name, {0, 0}, {0, 0}, {10, 10});
  pool.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject& piece = uiImage(pool, "Piece", {0, 0}, {54, 54}, {1, 1, 1, 1}, sprite);
    piece.addComponent<ui::ObjectPoolMoveToPos>();
    piece.setActive(false);
  }
  return pool;
}

// Builds one burst with its particles stacked at the centre; CoinBurst is given the radius. The
// zero anchors match those of the piece pools, so positions of both are measured from the same
// corner of their parents.
engine::GameObject& burst(engine::GameObject* parent, engine::World& world, const char* name,
                          const char* sprite, int particles, float radius) {
  engine::GameObject& b = world.create(name, parent);
  auto& rt = b.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.sizeDelta = {10, 10};
  b.addComponent<ui::CoinBurst>().radius = radius;
  for (int i = 0; i < particles; ++i)
    uiImage(b, "Particle", {0, 0}, {66, 66}, {1, 1, 1, 1}, sprite)
        .getComponent<engine::Image>()
        ->preserveAspect = true;
  return b;
}
}  // namespace

// Fills three pools with two ways of hiding. Damage and head-shot holders stay active and hide the
// child they show, while a coin label hides the holder itself. The FloatingFigure settings have to
// agree with whichever way is used.
void buildFigures(engine::GameObject& canvas, EffectParts& parts) {
  parts.dameListText =
      figurePool(canvas, "DameListText", kDamageFigures, [](engine::GameObject& h) {
        auto& f = h.addComponent<ui::FloatingFigure>();
        f.signColours = true;
        // The text starts empty because a figure gets its number only when it is shown; the 260 by
        // 90 box matches the holder's size.
        engine::GameObject& l = label(h, "Figure", {0, 0}, {260, 90}, "", 62, {1, 1, 1, 1}, 5);
        l.setActive(false);
      }).handle();
  parts.headShotListText =
      figurePool(canvas, "HeadShotListText", kHeadShots, [](engine::GameObject& h) {
        auto& f = h.addComponent<ui::FloatingFigure>();
        f.seconds = 1.1f;
        f.rise = 70;
        engine::GameObject& l =
            uiImage(h, "HeadShot", {0, 0}, {300, 100}, {1, 1, 1, 1}, "Sprites\\Effect\\Headshot");
        l.getComponent<engine::Image>()->preserveAspect = true;
        l.setActive(false);
      }).handle();
  parts.textEnemyPool = figurePool(canvas, "TextEnemyPool", kCoinLabels, [](engine::GameObject& h) {
                          auto& f = h.addComponent<ui::FloatingFigure>();
                          // Tells the figure that the holder, not its child, is what gets shown
                          // and hidden. This pairs with the setActive(false) on the holder below,
                          // and changing one without the other would leave the label hidden or
                          // showing at the wrong time.
                          f.labelIsChild = false;
                          f.rise = 120;
                          label(h, "Amount", {0, 0}, {260, 90}, "", 54, palette::kGold, 5);
                          h.setActive(false);
                        }).handle();
}

// Must run before registerRewardEffects(), which copies the two pool handles made here; called the
// other way round, it would store empty ones.
void buildFlyTo(engine::GameObject& canvas, EffectParts& parts) {
  parts.effectLayer = uiStretch(canvas, "Bursts").handle();
  parts.coinEffectPool = piecePool(canvas, "CoinEffectPool", "Sprites\\Effect\\CoinPiece").handle();
  parts.diamondEffectPool =
      piecePool(canvas, "DiamondEffectPool", "Sprites\\Effect\\DiamondPiece").handle();
}

void buildCovers(engine::GameObject& canvas, EffectParts& parts) {
  engine::GameObject& blocker = uiStretch(canvas, "DontTouchPanel");
  auto& catcher = blocker.addComponent<engine::Image>();
  // Fully transparent but still a raycast target, so while active it swallows touches and leaves
  // the picture unchanged. It starts inactive, or the screen would take no input from the outset.
  catcher.color = {0, 0, 0, 0};
  catcher.raycastTarget = true;
  blocker.setActive(false);
  parts.dontTouchPanel = blocker.handle();

  engine::GameObject& cover = uiStretch(canvas, "BlackBG");
  auto& black = cover.addComponent<engine::Image>();
  // Opaque, unlike the blocker above, so it hides the screen as well as taking the touches.
  black.color = engine::Color::rgb(0x0b1426);
  black.raycastTarget = true;
  cover.setActive(false);
  parts.blackBG = cover.handle();
}

// The names stored first are the keys under which the two builders are added below, so each pair
// must stay equal. The builders capture nothing and the pool handles are copied, so `parts` may go
// away after the call.
void registerRewardEffects(core::PrefapsList& prefabs, const EffectParts& parts) {
  prefabs.coinEffect = "CoinEffect";
  prefabs.diamondEffect = "DiamondEffect";
  prefabs.coinEffectPool = parts.coinEffectPool;
  prefabs.diamondEffectPool = parts.diamondEffectPool;
  prefabs.templates.add(
      "CoinEffect", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
        // A coin burst has 30 particles and radius 200, against 12 and 150 for diamonds; both
        // counts stay under the 100 pieces of a pool.
        return burst(parent, w, "CoinEffect", "Sprites\\UI\\IconGold", kCoinParticles, 200);
      });
  prefabs.templates.add("DiamondEffect",
                        [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                          return burst(parent, w, "DiamondEffect", "Sprites\\UI\\IconDiamond",
                                       kDiamondParticles, 150);
                        });
}

}  // namespace screens::campaign
