// The menu's top bar: the logo, the settings button, gold and diamonds with their spend
// labels and the free-diamonds video button.
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/spend_label.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
// Labels per currency, not in total: the gold and the diamond pill each get their own pool of this
// many.
constexpr int kSpendLabels = 3;
}

void buildTopBar(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& logo =
      uiImage(m.canvas, "Title", {0, -405}, {640, 230}, {1, 1, 1, 1}, "Sprites\\UI\\Logo");
  logo.getComponent<engine::Image>()->preserveAspect = true;

  engine::GameObject& settings =
      battle::anchored(m.canvas, "SettingCorner", {0, 0}, {28, 24}, {124, 124});
  // The click action is left empty here; only the handle is kept, in parts, so that the button can
  // be bound once the panels exist.
  parts.settingButton = battle::iconButton(settings, "SettingButton", "Sprites\\UI\\ButtonSettings",
                                           {0, 0}, {124, 124}, {})
                            .handle();

  // text and pool point at fields of parts, so one loop body can store each currency's handles in
  // the right place.
  struct Row {
    const char* name;
    const char* icon;
    float x;
    engine::ObjectHandle* text;
    engine::ObjectHandle* pool;
    float textX;  // the amount sits between the icon and the pill's end (or its + button)
    float textWidth;
  };
  // The pills are 300 wide and their x values 324 apart, which leaves 24 between them. The diamond
  // amount starts 30 further left and is 30 narrower than the gold one, to make room for the video
  // button.
  for (const Row& r :
       {Row{"Gold", "Sprites\\UI\\IconGold", -352, &parts.goldText, &parts.poolGold, 32, 200},
        Row{"Diamond", "Sprites\\UI\\IconDiamond", -28, &parts.diamondText, &parts.poolDiamond, 2,
            170}}) {
    // The row's name becomes the object's name, and the lookup of "Diamond" after the loop depends
    // on it.
    engine::GameObject& pill = battle::anchored(m.canvas, r.name, {1, 0}, {r.x, 30}, {300, 84});
    auto& bg = pill.addComponent<engine::Image>();
    bg.sprite = "Sprites\\UI\\PanelDark";
    bg.color = {1, 1, 1, 0.88f};
    uiImage(pill, "Icon", {-124, 0}, {92, 92}, {1, 1, 1, 1}, r.icon)
        .getComponent<engine::Image>()
        ->preserveAspect = true;
    *r.text =
        battle::label(pill, "Amount", {r.textX, 0}, {r.textWidth, 70}, "0", 42, palette::kCream, 3)
            .handle();
    // A bare parent for the spend labels, so that its handle alone gives access to the whole set.
    engine::GameObject& pool = uiNode(pill, "Spend", {0, 0}, {300, 84});
    for (int i = 0; i < kSpendLabels; ++i) {
      engine::GameObject& s =
          battle::label(pool, "Spent", {6, 62}, {220, 56}, "", 40, engine::Color::rgb(0xff5a4e), 3);
      s.addComponent<ui::SpendLabel>();
      // Labels start hidden and empty, so the pill shows only its amount until one is activated.
      s.setActive(false);
    }
    *r.pool = pool.handle();
  }
  // Free diamonds for a video, at the diamond counter's end.
  engine::GameObject* diamond = m.canvas.find("Diamond");
  // Needs the loop above to have run, since the pill is found by name and used without a null
  // check. The click holds the controllers' handle and sends its request as a named message, so
  // this bar needs no controller type.
  battle::iconButton(*diamond, "FreeRubyButton", "Sprites\\UI\\ButtonVideo", {118, 0}, {80, 80},
                     [&ui = m.ui, &w = m.world, menu = m.controllers.handle()] {
                       ui.buttonMusic();
                       engine::sendMessage(w, menu, "earnFreeRuby");
                     });
}

}  // namespace screens::menu
