// The settings panel: music, sound effects, vibration, reduced motion and larger text, each row
// a toggle whose "off" mark the sound controller shows, and a row of community links under them.
#include <functional>
#include <utility>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "services/bridge_controller.h"
#include "ui/motion.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
using Veldra::Bridge::BridgeController;

// The community links go through the bridge; without one (no services) they do nothing. Both
// reads are optional: the click's sound, and the services a bare screen goes without.
void viaBridge(void (BridgeController::*action)(Veldra::AdEvent), Veldra::AdEvent reward) {
  if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
  if (BridgeController* bridge = BridgeController::instance) (bridge->*action)(std::move(reward));
}

// 5: rate, share, and the maker's Facebook and Instagram pages. A share counts for the
// missions whatever the player does with it.
void buildCommunityRow(engine::GameObject& card, engine::Vec2 pos) {
  engine::GameObject& row = uiNode(card, "Community", pos, {640, 110});
  struct Link {
    const char* name;
    const char* sprite;
    void (BridgeController::*action)(Veldra::AdEvent);
    Veldra::AdEvent reward;
  };
  const Link links[] = {
      {"Rate", "Sprites\\UI\\ButtonRate", &BridgeController::RateGame, nullptr},
      {"Share", "Sprites\\UI\\ButtonShare", &BridgeController::ShareGame,
       [] { game::missions::report(game::missions::Event::GameShared); }},
      {"Facebook", "Sprites\\UI\\ButtonFacebook", &BridgeController::ShowFacebook, nullptr},
      {"Instagram", "Sprites\\UI\\ButtonInstagram", &BridgeController::ShowInstagram, nullptr},
  };
  float x = -240;
  for (const Link& l : links) {
    battle::iconButton(row, l.name, l.sprite, {x, 0}, {104, 104},
                       [action = l.action, reward = l.reward] { viaBridge(action, reward); });
    x += 160;
  }
}

// A settings row: the whole row is the toggle, its "off" mark at child 1 over the icon.
engine::GameObject& settingRow(engine::GameObject& card, const char* name, const char* icon,
                               const char* caption, float y, std::function<void()> onClick) {
  engine::GameObject& row =
      uiImage(card, name, {0, y}, {640, 124}, {1, 1, 1, 0.85f}, "Sprites\\UI\\PanelDark");
  auto& button = row.addComponent<engine::Button>();
  button.pressedScale = 0.96f;
  button.onClick = std::move(onClick);
  uiImage(row, "Icon", {-230, 0}, {104, 104}, {1, 1, 1, 1}, icon)
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  uiImage(row, "Off", {-230, 0}, {104, 104}, {1, 1, 1, 1}, "Sprites\\UI\\IconOff").setActive(false);
  engine::GameObject& label =
      battle::label(row, "Caption", {60, 0}, {440, 90}, caption, 44, palette::kCream, 4);
  label.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  return row;
}
}  // namespace

void buildSettingsPanel(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "SettingPanel", {0, 10}, {820, 1040}, "Sprites\\UI\\PanelBlue");
  parts.settingPanel = panel.handle();
  engine::GameObject& card = *panel.child(0);
  // 0: title, 1: close, 2..4: the sound rows, 5: the links, 6..7: reduced motion and larger
  // text; each row shows its "off" mark at child 1.
  titleRibbon(card, "Sprites\\UI\\RibbonBlue", -450, "SETTINGS");
  closeButton(card, panel.handle(), {360, -420});
  struct Row {
    const char* name;
    const char* icon;
    const char* caption;
    void (ui::UIController::*op)(engine::ObjectHandle);
  };
  const Row rows[] = {
      {"Music", "Sprites\\UI\\ButtonMusic", "MUSIC", &ui::UIController::setSound},
      {"Effects", "Sprites\\UI\\ButtonSound", "SOUND EFFECTS", &ui::UIController::setMusic},
      {"Vibration", "Sprites\\UI\\ButtonVibrate", "VIBRATION", &ui::UIController::setVibration},
  };
  // Rows 148 apart: a fingertip (48 dp in the smallest window) lands on one row only.
  constexpr float kTop = -300, kStep = 148;
  float y = kTop;
  for (const Row& r : rows) {
    engine::GameObject& row = settingRow(card, r.name, r.icon, r.caption, y, {});
    row.getComponent<engine::Button>()->onClick = [&ui = m.ui, op = r.op, h = row.handle()] {
      (ui.*op)(h);
    };
    y += kStep;
  }
  buildCommunityRow(card, {0, kTop + 5 * kStep});
  engine::World& w = m.canvas.world();
  settingRow(card, "ReduceMotion", "Sprites\\UI\\ButtonMotion", "REDUCED MOTION", y,
             [&w] { ui::toggleReducedMotion(w); });
  settingRow(card, "LargeText", "Sprites\\UI\\ButtonText", "LARGER TEXT", y + kStep,
             [&w] { ui::toggleLargeText(w); });
}

}  // namespace screens::menu
