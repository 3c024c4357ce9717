// The settings panel: music, sound effects and vibration, each row a toggle whose "off" mark
// the sound controller shows, and a row of community links under them.
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "services/bridge_controller.h"
#include "ui/mission_events.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
using Veldra::Bridge::BridgeController;

// The community links go through the bridge; without one (no services) they do nothing.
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
       [] { ui::missions::report(ui::missions::Event::GameShared); }},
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
}  // namespace

void buildSettingsPanel(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "SettingPanel", {0, 30}, {820, 720}, "Sprites\\UI\\PanelBlue");
  parts.settingPanel = panel.handle();
  engine::GameObject& card = *panel.child(0);
  // 0: title, 1: close, 2..4: the rows, each with its "off" mark at child 1, 5: the links.
  titleRibbon(card, "Sprites\\UI\\RibbonBlue", -350, "SETTINGS");
  closeButton(card, panel.handle(), {360, -300});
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
  float y = -200;
  for (const Row& r : rows) {
    engine::GameObject& row =
        uiImage(card, r.name, {0, y}, {640, 130}, {1, 1, 1, 0.85f}, "Sprites\\UI\\PanelDark");
    auto& button = row.addComponent<engine::Button>();
    button.pressedScale = 0.96f;
    button.onClick = [&ui = m.ui, op = r.op, h = row.handle()] { (ui.*op)(h); };
    uiImage(row, "Icon", {-220, 0}, {116, 116}, {1, 1, 1, 1}, r.icon)
        .getComponent<engine::Image>()
        ->preserveAspect = true;
    uiImage(row, "Off", {-220, 0}, {116, 116}, {1, 1, 1, 1}, "Sprites\\UI\\IconOff")
        .setActive(false);
    engine::GameObject& caption =
        battle::label(row, "Caption", {70, 0}, {420, 90}, r.caption, 46, palette::kCream, 4);
    caption.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
    y += 145;
  }
  buildCommunityRow(card, {0, 240});
}

}  // namespace screens::menu
