// HUD tree on the battle's HUD canvas.
#include "screens/campaign/campaign_hud.h"

#include <string>

#include "campaign/battle_hud.h"
#include "core/save_game.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/ui_controller.h"

namespace screens::battle {

namespace {
constexpr int kHeroes = 10;
constexpr int kSkillIcons = 3;

// Hero portrait, health bar and skill icons in the top-left corner.
void buildHeroStatus(engine::GameObject& canvas, HudParts& parts) {
  engine::GameObject& top = anchored(canvas, "TopLeft", {0, 0}, {24, 18}, {560, 190});
  parts.topLeft = top.handle();
  engine::GameObject& portraits = uiNode(top, "Portraits", {-195, -10}, {150, 150});
  // Only the chosen hero's portrait can show in a battle: the others get no picture, so the
  // screen does not load nine images it never draws (the hero sets its own when it differs).
  std::string chosen = "Archer_1";
  if (const auto* save = core::SaveGame::instance) chosen = save->profile().characterChoose;
  for (int i = 1; i <= kHeroes; ++i) {
    const std::string id = "Archer_" + std::to_string(i);
    engine::GameObject& p =
        uiImage(portraits, id, {0, 0}, {150, 150}, {1, 1, 1, 1},
                id == chosen ? "Sprites\\Characters\\" + id + "\\Portrait" : std::string());
    p.setActive(false);
  }
  engine::GameObject& health = uiNode(top, "Health", {95, -40}, {400, 56});
  uiImage(health, "Track", {0, 0}, {400, 56}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressTrack");
  engine::GameObject& fill =
      uiImage(health, "Fill", {0, 0}, {0, 0}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressFillRed");
  fill.getComponent<engine::RectTransform>()->setStretch(8, 9, 8, 9);
  parts.bloodCharacter = fill.handle();
  uiImage(health, "Heart", {-200, 0}, {72, 72}, {1, 1, 1, 1}, "Sprites\\UI\\IconHeart")
      .getComponent<engine::Image>()
      ->preserveAspect = true;

  engine::GameObject& skills = uiNode(top, "SkillItemIcon", {45, 40}, {300, 72});
  for (int i = 0; i < kSkillIcons; ++i) {
    engine::GameObject& icon =
        uiImage(skills, "Skill" + std::to_string(i), {-114.f + 76.f * static_cast<float>(i), 0},
                {68, 68}, {1, 1, 1, 1}, "Sprites\\Skill\\SkillUnlock");
    icon.getComponent<engine::Image>()->preserveAspect = true;
    icon.setActive(false);
  }
  parts.skillItemIcon = skills.handle();
}

// Enemies-remaining bar: child 0 the track holding the bar, 1 this level, 2 the next.
void buildProgress(engine::GameObject& canvas, HudParts& parts) {
  // Laid out at the bar's full 930 units, drawn smaller to fit between portrait and purse.
  engine::GameObject& panel = anchored(canvas, "ProcessPanel", {0.5f, 0}, {112, 34}, {1140, 96});
  panel.transform().localScale = {0.76f, 0.76f, 1};
  parts.processPanel = panel.handle();
  engine::GameObject& track =
      uiImage(panel, "Track", {0, 0}, {950, 52}, {1, 1, 1, 1}, "Sprites\\UI\\ProgressTrack");
  // The bar grows from the track's left end; the battle sets its width (up to 930).
  engine::GameObject& bar = anchored(track, "Bar", {0, 0.5f}, {10, 0}, {0, 32});
  bar.getComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  bar.addComponent<engine::Image>().sprite = "Sprites\\UI\\ProgressFillGreen";
  struct Badge {
    const char* name;
    const char* sprite;
    float x;
  };
  for (const Badge& b : {Badge{"Level", "Sprites\\UI\\LevelButtonCurrent", -520},
                         Badge{"NextLevel", "Sprites\\UI\\LevelButton", 520}}) {
    engine::GameObject& badge = uiImage(panel, b.name, {b.x, 0}, {96, 96}, {1, 1, 1, 1}, b.sprite);
    // The battle writes this level's and the next level's numbers.
    auto& t = badge.addComponent<engine::Text>();
    t.fontSize = 38;  // three digits fit from level 100 on
    t.color = palette::kCream;
    t.outlineWidth = 4;
    t.outlineColor = engine::Color::rgb(0x2a1a0e);
  }
  uiImage(panel, "Skull", {440, 0}, {58, 58}, {1, 1, 1, 1}, "Sprites\\UI\\IconSkull")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
}

// The heal and shield buttons bottom left, each with a badge for the uses left.
void buildBattleButtons(engine::GameObject& canvas, ui::UIController& ui,
                        campaign::BattleHud& buttons, HudParts& parts) {
  struct Slot {
    const char* name;
    const char* sprite;
    float x;
    engine::ObjectHandle* button;
    engine::ObjectHandle* count;
    void (campaign::BattleHud::*op)();
  };
  for (const Slot& s : {Slot{"Healing", "Sprites\\UI\\ButtonHeal", 30, &parts.healingButton,
                             &parts.healingCountText, &campaign::BattleHud::healing},
                        Slot{"Shield", "Sprites\\UI\\ButtonShield", 200, &parts.shieldButton,
                             &parts.shieldCountText, &campaign::BattleHud::shield}}) {
    engine::GameObject& slot = anchored(canvas, s.name, {0, 1}, {s.x, -28}, {150, 150});
    auto op = s.op;
    engine::GameObject& b =
        iconButton(slot, "Button", s.sprite, {0, 0}, {150, 150}, [&ui, &buttons, op] {
          ui.buttonMusic();
          (buttons.*op)();
        });
    *s.button = b.handle();
    // The arrows aim in battle; these are pressed by pointer.
    b.getComponent<engine::Button>()->focusable = false;
    engine::GameObject& badge =
        uiImage(b, "Badge", {54, -54}, {60, 60}, {1, 1, 1, 1}, "Sprites\\UI\\PanelRed");
    *s.count = label(badge, "Count", {0, -2}, {60, 60}, "1", 38, palette::kCream, 3).handle();
  }
}
}  // namespace

HudParts buildHud(engine::GameObject& canvas, ui::UIController& ui, campaign::BattleHud& buttons) {
  HudParts parts;
  buildHeroStatus(canvas, parts);
  buildProgress(canvas, parts);
  const PurseParts purse = battlePurse(canvas);
  parts.goldText = purse.goldText;
  parts.diamondText = purse.diamondText;
  parts.poolGold = purse.poolGold;
  parts.poolDiamond = purse.poolDiamond;
  buildBattleButtons(canvas, ui, buttons, parts);
  engine::GameObject& pause = iconButton(canvas, "PauseButton", "Sprites\\UI\\ButtonPause", {0, 0},
                                         {116, 116}, [&ui] { ui.openPause(); });
  auto* rt = pause.getComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
  rt->anchoredPosition = {-24, 22};
  parts.pauseButton = pause.handle();
  auto& pauseButton = *pause.getComponent<engine::Button>();
  pauseButton.focusable = false;
  pauseButton.backKey = true;  // Escape, B and Start pause
  // Where the end-of-battle coins burst out: over the result panel's stars.
  engine::GameObject& pos = uiNode(canvas, "Pos", {0, -180}, {10, 10});
  uiNode(pos, "From", {0, 0}, {10, 10});
  parts.pos = pos.handle();
  return parts;
}

}  // namespace screens::battle
