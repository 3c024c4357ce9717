// HUD tree on the hunt's HUD canvas.
#include "screens/birdhunt/hunt_hud.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/birdhunt/score_coins.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/ui_controller.h"

namespace screens::hunt {

namespace {
using battle::anchored;
using battle::iconButton;
using battle::label;

// Gold won so far, top left on a dark pill.
void buildScore(engine::GameObject& canvas, HudParts& parts) {
  engine::GameObject& pill = anchored(canvas, "Score", {0, 0}, {28, 26}, {420, 92});
  pill.addComponent<engine::Image>().sprite = "Sprites\\UI\\PanelDark";
  pill.getComponent<engine::Image>()->color = {1, 1, 1, 0.85f};
  uiImage(pill, "Icon", {-166, 0}, {92, 92}, {1, 1, 1, 1}, "Sprites\\UI\\IconGoldPile")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  engine::GameObject& text =
      label(pill, "ScoreText", {40, 0}, {320, 80}, "Gold:  0", 48, palette::kGold, 4);
  text.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  parts.scoreText = text.handle();
  engine::GameObject& time = label(pill, "TimeText", {40, 70}, {320, 60}, "", 36, palette::kCream);
  time.setActive(false);
  parts.timeText = time.handle();
}

// Coins from each shot bird to the score, drawn over the rest of the HUD.
void buildScoreCoins(engine::GameObject& canvas, const HudParts& parts) {
  constexpr int kCoins = 8;
  engine::GameObject& node = uiNode(canvas, "ScoreCoins", {0, 0}, {10, 10});
  auto& coins = node.addComponent<ScoreCoins>();
  engine::GameObject* score = canvas.world().get(parts.scoreText);
  engine::GameObject* pill = score ? score->parent() : nullptr;
  if (pill) {
    coins.swell = pill->handle();
    if (engine::GameObject* icon = pill->find("Icon")) coins.target = icon->handle();
  }
  for (int i = 0; i < kCoins; ++i)
    uiImage(node, "Coin", {0, 0}, {56, 56}, {1, 1, 1, 1}, "Sprites\\UI\\IconGold").setActive(false);
}

// Birds done: child 0 the frame, its child 0 the track, whose child 0 is the fill.
void buildProgress(engine::GameObject& canvas, HudParts& parts) {
  // Laid out at the fill's full width, drawn smaller to leave room for the score and purse.
  engine::GameObject& panel = anchored(canvas, "ProcessPanel", {0.5f, 0}, {0, 36}, {1060, 96});
  panel.transform().localScale = {0.7f, 0.7f, 1};
  parts.processPanel = panel.handle();
  engine::GameObject& frame = uiNode(panel, "Frame", {20, 0}, {950, 52});
  engine::GameObject& track =
      uiImage(frame, "Track", {0, 0}, {950, 52}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressTrack");
  // Grows from the track's left end; the hunt sets its width.
  engine::GameObject& fill = anchored(track, "Fill", {0, 0.5f}, {10, 0}, {0, 32});
  fill.getComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  fill.addComponent<engine::Image>().sprite = "Sprites\\UI\\ProgressFillGold";
  uiImage(panel, "Target", {-490, 0}, {96, 96}, {1, 1, 1, 1}, "Sprites\\UI\\IconTarget")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
}

// Five arrows under the bar; each miss crosses one out, from the left.
void buildMisses(engine::GameObject& canvas, HudParts& parts) {
  engine::GameObject& panel = anchored(canvas, "ArrowMissPanel", {0.5f, 0}, {0, 108}, {460, 92});
  panel.addComponent<engine::Image>().sprite = "Sprites\\UI\\PanelDark";
  panel.getComponent<engine::Image>()->color = {1, 1, 1, 0.8f};
  parts.arrowMissPanel = panel.handle();
  for (int k = 0; k < kMisses; ++k) {
    engine::GameObject& holder =
        uiImage(panel, "Miss" + std::to_string(k), {-176.f + 88.f * static_cast<float>(k), 0},
                {76, 76}, {1, 1, 1, 1}, "Sprites\\UI\\IconArrow");
    holder.getComponent<engine::Image>()->preserveAspect = true;
    uiImage(holder, "Mark", {22, 20}, {44, 44}, {1, 1, 1, 1}, "Sprites\\UI\\IconOff")
        .setActive(false);
  }
}

}  // namespace

HudParts buildHud(engine::GameObject& canvas, ui::UIController& ui) {
  HudParts parts;
  buildScore(canvas, parts);
  buildProgress(canvas, parts);
  buildMisses(canvas, parts);
  const battle::PurseParts purse = battle::battlePurse(canvas);
  parts.goldText = purse.goldText;
  parts.diamondText = purse.diamondText;
  parts.poolGold = purse.poolGold;
  parts.poolDiamond = purse.poolDiamond;
  engine::GameObject& pause = iconButton(canvas, "PauseButton", "Sprites\\UI\\ButtonPause", {0, 0},
                                         {116, 116}, [&ui] { ui.openPause(); });
  auto* rt = pause.getComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {34, 136};
  parts.pauseButton = pause.handle();
  auto& pauseButton = *pause.getComponent<engine::Button>();
  pauseButton.focusable = false;
  pauseButton.backKey = true;  // Escape, B and Start pause
  buildScoreCoins(canvas, parts);
  // Where the end coins burst out: over the result panel's card.
  engine::GameObject& pos = uiNode(canvas, "Pos", {0, -120}, {10, 10});
  uiNode(pos, "From", {0, 0}, {10, 10});
  parts.pos = pos.handle();
  return parts;
}

}  // namespace screens::hunt
