// Panel trees on the hunt's panel canvas.
#include "screens/birdhunt/hunt_panels.h"

#include <string>
#include <utility>

#include "birdhunt/bird_hunt_controller.h"
#include "components/tween_alpha_to.h"
#include "components/tween_shake.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/battle_intro.h"
#include "screens/campaign/campaign_panels.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens::hunt {

namespace {
using battle::iconButton;
using battle::label;
using battle::wideButton;

// Builds the hunt's panels on one canvas and returns handles to those that are shown or written to
// later. Both result panels come from resultPanel, which switches art, title and crest on its won
// flag but keeps the same child order, so code that finds parts by position works on either. The
// result panels and the notice are built whole and then deactivated. Button handlers keep a
// reference to the UI controller, which must therefore outlive the canvas, while panels and
// notices are captured as handles. The caller's callbacks are copied or moved into the widgets
// that use them.
constexpr const char* kWonTitle = "WELL SHOT!";

// A hunt won with no bird shot (every one flew by) is not praised for its shooting.
class WonTitle : public engine::Component {
 public:
  // The title is chosen each time the panel is enabled, because the score is not known when the
  // panel is built. With no hunt running it falls back to the usual title.
  void onEnable() override {
    const auto* hunt = birdhunt::BirdHuntController::instance;
    if (auto* t = gameObject().getComponent<engine::Text>())
      t->text = hunt && hunt->score == 0 ? "ALL FLEW BY" : kWonTitle;
  }
};

engine::GameObject& modal(engine::GameObject& canvas, const char* name, float dim) {
  engine::GameObject& m = uiStretch(canvas, name);
  auto& shade = m.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, dim};
  // The shade covers the whole canvas and takes the pointer, so presses beside the card do not
  // reach the HUD underneath.
  shade.raycastTarget = true;
  m.addComponent<ui::PopupPanel>();
  return m;
}

engine::GameObject& picture(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& sprite) {
  engine::GameObject& p = uiImage(parent, name, pos, size, {1, 1, 1, 1}, sprite);
  p.getComponent<engine::Image>()->preserveAspect = true;
  return p;
}

// The card's children are created in the order of the numbers below, and the gold row and
// double-gold button are found by those positions. Insert new children after them, or the counter
// and button lookups will hit the wrong object.
engine::GameObject& resultPanel(engine::GameObject& canvas, ui::UIController& ui,
                                const PanelActions& actions, bool won) {
  engine::GameObject& panel = modal(canvas, won ? "WinPanel" : "DeadPanel", 0.6f);
  engine::GameObject& card = uiImage(panel, "Card", {0, 0}, {860, 620}, {1, 1, 1, 1},
                                     won ? "Sprites\\UI\\PanelCream" : "Sprites\\UI\\PanelGray");
  // 0: the gold row; the coins count its "+ N" up as they land.
  engine::GameObject& goldRow = uiNode(card, "GoldRow", {0, 30}, {520, 110});
  engine::GameObject& gold =
      label(goldRow, "Gold", {90, 0}, {360, 100}, "+ 0", 78, palette::kGold, 6);
  gold.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  picture(goldRow, "Coin", {-150, 0}, {110, 110}, "Sprites\\UI\\IconGoldPile");
  // 1: the double-gold button.
  const engine::ObjectHandle panelHandle = panel.handle();
  // Copied because the click handler outlives the actions object, which belongs to buildPanels and
  // is gone once that returns. An empty callback leaves a button that only makes its sound.
  auto doubleGold = actions.doubleGold;
  engine::GameObject& x2 = wideButton(card, "DoubleGold", "Sprites\\UI\\ButtonPurple", {0, 150},
                                      {400, 104}, "      x2 GOLD", [&ui, doubleGold, panelHandle] {
                                        ui.buttonMusic();
                                        if (doubleGold) doubleGold(panelHandle);
                                      });
  picture(x2, "Video", {-130, -4}, {70, 70}, "Sprites\\UI\\IconVideo");
  // 2: the title ribbon.
  engine::GameObject& ribbon = uiImage(card, "Ribbon", {0, -310}, {720, 158}, {1, 1, 1, 1},
                                       won ? "Sprites\\UI\\Ribbon" : "Sprites\\UI\\RibbonBlue");
  engine::GameObject& title = label(ribbon, "Title", {0, -14}, {600, 100},
                                    won ? kWonTitle : "OUT OF ARROWS", 62, palette::kCream, 5);
  if (won) title.addComponent<WonTitle>();
  // 3: a golden bird for a full hunt, five spent arrows for a lost one.
  engine::GameObject& crest = uiNode(card, "Crest", {0, -135}, {600, 170});
  if (won) {
    picture(crest, "Bird", {0, 0}, {200, 168}, "Sprites\\Bird\\Bird_Gold_1");
  } else {
    // The arrows sit 90 apart at x -180, -90, 0, 90 and 180, centred on the crest.
    for (int k = 0; k < 5; ++k) {
      engine::GameObject& a = picture(crest, "Arrow", {-180.f + 90.f * static_cast<float>(k), 0},
                                      {84, 84}, "Sprites\\UI\\IconArrow");
      a.getComponent<engine::Image>()->color = {0.75f, 0.75f, 0.8f, 1};
      picture(a, "Mark", {26, 26}, {46, 46}, "Sprites\\UI\\IconOff");
    }
  }
  // 4: back to the menu, or another hunt.
  engine::GameObject& row = uiNode(card, "Buttons", {0, 375}, {760, 150});
  iconButton(row, "Menu", "Sprites\\UI\\ButtonHome", {-110, 0}, {132, 132}, [&ui] {
    ui.buttonMusic();
    ui.reset(0);
  });
  engine::GameObject& replay =
      iconButton(row, "Replay", "Sprites\\UI\\ButtonRetry", {110, 0}, {132, 132}, [&ui] {
        ui.buttonMusic();
        ui.showAds(false);
      });
  // Confirm therefore starts on Replay, while the back key goes to Menu.
  replay.getComponent<engine::Button>()->focusDefault = true;
  row.find("Menu")->getComponent<engine::Button>()->backKey = true;
  // Once the coins have landed, another hunt nudges the player.
  auto& nudge = replay.addComponent<components::TweenShake>();
  nudge.amount = {14, 0, 0};
  nudge.waitTime = won ? 3.4f : 2.2f;
  nudge.tweenTime = 0.5f;
  auto& fadeIn = card.addComponent<components::TweenAlphaTo>();
  fadeIn.waitTime = 0;
  fadeIn.tweenTime = 0.25f;
  fadeIn.easeType = engine::easeByName("easeOutQuad");
  // Done last, once every child and component is in place; showing the panel later is what
  // triggers WonTitle's check of the score.
  panel.setActive(false);
  return panel;
}

// A card with a line of text that hides itself on a tap or when its time is up.
engine::GameObject& notice(engine::GameObject& canvas) {
  engine::GameObject& n = uiImage(canvas, "NoticationTextPanel", {0, -290}, {1000, 170},
                                  {1, 1, 1, 0.95f}, "Sprites\\UI\\NoticeBox");
  // Without this the card would let presses through and its Button would not get the tap.
  n.getComponent<engine::Image>()->raycastTarget = true;
  engine::World& w = canvas.world();
  const engine::ObjectHandle h = n.handle();
  auto& b = n.addComponent<engine::Button>();
  b.focusable = false;  // it goes by itself; the arrows aim meanwhile
  // The tap looks the notice up again by handle, so it does nothing if the object has gone.
  b.onClick = [&w, h] {
    if (engine::GameObject* o = w.get(h)) o->setActive(false);
  };
  n.addComponent<ui::PopupPanel>();
  label(n, "Text", {0, 0}, {940, 150}, "", 38, palette::kCream, 3);
  n.setActive(false);
  return n;
}
}  // namespace

// Result and pause panels are made after the intro and the notice, which makes them later siblings
// that draw over both.
PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions) {
  PanelParts parts;
  engine::GameObject& intro = uiNode(canvas, "Intro", {0, -60}, {900, 260});
  label(intro, "Word", {0, 0}, {900, 260}, "Ready?", 150, palette::kGold, 10);
  auto& ready = intro.addComponent<battle::BattleIntro>();
  // Only this callback is moved out; doubleGold has to stay in actions for the two resultPanel
  // calls below.
  ready.onGo = std::move(actions.ready);
  parts.intro = intro.handle();

  engine::GameObject& text = notice(canvas);
  parts.noticationTextPanel = text.handle();
  // The lookup is not checked for null, so notice must keep a child named "Text".
  parts.noticationText = text.find("Text")->handle();

  parts.deadPanel = resultPanel(canvas, ui, actions, false).handle();
  parts.winPanel = resultPanel(canvas, ui, actions, true).handle();
  parts.pausePanel = battle::buildPausePanel(canvas, ui).handle();
  return parts;
}

}  // namespace screens::hunt
