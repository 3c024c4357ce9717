// What shows over every menu panel: the notice, the coming-soon and free-diamonds panels,
// the fly-to pieces and bursts, the input blocker and the screen-change cover.
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/campaign/campaign_effects.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/popup_panel.h"

namespace screens::menu {

namespace {
// Builds the layers that lie over the menu's panels and records their handles in MenuParts for the
// controllers. The notice is a single pressable box, while the coming-soon and free-diamonds
// panels are modal panels with a card. The fly-to and cover layers come from the campaign's effect
// builders and are added last, so they draw above the rest. Close presses keep a handle and look
// the object up again, doing nothing when it is gone.
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);

// In the middle: over the panels' pictures, clear of their tabs, titles and close buttons. It
// goes by itself and takes no press: a tap meant for what it covers reaches it.
void notice(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& n = uiImage(m.canvas, "NoticationTextPanel", {0, 0}, {1000, 170},
                                  {1, 1, 1, 0.95f}, "Sprites\\UI\\NoticeBox");
  n.addComponent<ui::PopupPanel>();
  parts.noticationText =
      battle::label(n, "Text", {0, 0}, {940, 150}, "", 40, palette::kCream, 3).handle();
  n.setActive(false);
  parts.noticationTextPanel = n.handle();
}

void comingSoon(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "CommingSoonPanel", {0, 20}, {900, 700}, "Sprites\\UI\\PanelCream");
  engine::GameObject& card = *panel.child(0);
  titleRibbon(card, "Sprites\\UI\\RibbonBlue", -330, "COMING SOON");
  uiImage(card, "Art", {0, -40}, {560, 350}, {1, 1, 1, 1}, "Sprites\\Mode\\Survival");
  // Added after the art to draw over it, and 20 larger each way, which leaves a 10 wide border on
  // every side.
  uiImage(card, "Frame", {0, -40}, {580, 370}, {1, 1, 1, 1}, "Sprites\\UI\\FrameGold");
  battle::label(card, "Text", {0, 200}, {800, 80}, "On its way. Stay tuned!", 56, kInk, 0);
  closeButton(card, panel.handle(), {410, -290});
  parts.commingSoonPanel = panel.handle();
}

// Card 0 / body 0 / row 0: the diamond (0) and the "+N" amount (1).
void freeDiamonds(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "FreeRuby", {0, 0}, {760, 520}, "Sprites\\UI\\PanelCream");
  // modalPanel's dim layer brings the PopupPanel, so this lookup finds one. Of the popups built
  // here, this alone sets hideAfter, besides having its OK button.
  panel.getComponent<ui::PopupPanel>()->hideAfter = 3;
  engine::GameObject& card = *panel.child(0);
  // Must be the card's first child: the ribbon and the button are added later so that the path to
  // the diamond and the amount holds.
  engine::GameObject& body = uiNode(card, "Body", {0, 10}, {700, 300});
  engine::GameObject& row = uiNode(body, "Row", {0, 0}, {600, 200});
  uiImage(row, "Diamond", {-130, 0}, {230, 172}, {1, 1, 1, 1}, "Sprites\\UI\\IconDiamondPile")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  battle::label(row, "Amount", {120, 0}, {260, 150}, "+5", 100, palette::kDiamond, 7);
  titleRibbon(card, "Sprites\\UI\\Ribbon", -250, "REWARD!");
  engine::World& w = m.world;
  battle::wideButton(card, "CloseButton", "Sprites\\UI\\ButtonGreen", {0, 190}, {280, 100}, "OK",
                     [&w, h = panel.handle()] {
                       if (engine::GameObject* o = w.get(h)) o->setActive(false);
                     });
  parts.freeRuby = panel.handle();
}
}  // namespace

void buildMenuOverlays(MenuBuild& m, MenuParts& parts) {
  notice(m, parts);
  comingSoon(m, parts);
  freeDiamonds(m, parts);
  // A scratch struct both effect builders write to; its handles are copied below because MenuParts
  // keeps its own fields for them.
  battle::EffectParts fx;
  battle::buildFlyTo(uiStretch(m.canvas, "FlyTo"), fx);
  // Stays after the fly-to layer, so the covers also hide pieces still in flight.
  battle::buildCovers(uiStretch(m.canvas, "Covers"), fx);
  parts.effectLayer = fx.effectLayer;
  parts.coinEffectPool = fx.coinEffectPool;
  parts.diamondEffectPool = fx.diamondEffectPool;
  parts.dontTouchPanel = fx.dontTouchPanel;
  parts.blackBG = fx.blackBG;
}

}  // namespace screens::menu
