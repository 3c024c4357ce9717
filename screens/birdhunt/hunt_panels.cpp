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
using battle::label;
using battle::modal;
using battle::resultButtons;
using battle::resultGold;
using battle::resultMotion;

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

engine::GameObject& resultPanel(engine::GameObject& canvas, ui::UIController& ui,
                                const PanelActions& actions, bool won) {
  engine::GameObject& panel = modal(canvas, won ? "WinPanel" : "DeadPanel", 0.6f);
  engine::GameObject& card = uiImage(panel, "Card", {0, 0}, {860, 620}, {1, 1, 1, 1},
                                     won ? "Sprites\\UI\\PanelCream" : "Sprites\\UI\\PanelGray");
  resultGold(card, 30, 150, ui, panel.handle(), actions);
  // 2: the title ribbon.
  engine::GameObject& ribbon = uiImage(card, "Ribbon", {0, -310}, {720, 158}, {1, 1, 1, 1},
                                       won ? "Sprites\\UI\\Ribbon" : "Sprites\\UI\\RibbonBlue");
  engine::GameObject& title = label(ribbon, "Title", {0, -14}, {600, 100},
                                    won ? kWonTitle : "OUT OF ARROWS", 62, palette::kCream, 5);
  if (won) title.addComponent<WonTitle>();
  // 3: a golden bird for a full hunt, five spent arrows for a lost one.
  engine::GameObject& crest = uiNode(card, "Crest", {0, -135}, {600, 170});
  if (won) {
    uiPicture(crest, "Bird", {0, 0}, {200, 168}, "Sprites\\Bird\\Bird_Gold_1");
  } else {
    for (int k = 0; k < 5; ++k) {
      engine::GameObject& a = uiPicture(crest, "Arrow", {-180.f + 90.f * static_cast<float>(k), 0},
                                        {84, 84}, "Sprites\\UI\\IconArrow");
      a.getComponent<engine::Image>()->color = {0.75f, 0.75f, 0.8f, 1};
      uiPicture(a, "Mark", {26, 26}, {46, 46}, "Sprites\\UI\\IconOff");
    }
  }
  // 4: back to the menu, or another hunt; once the coins have landed, another hunt nudges the
  // player.
  resultMotion(card, resultButtons(card, 375, ui, false), won ? 3.4f : 2.2f);
  panel.setActive(false);
  return panel;
}

// A card with a line of text that hides itself when its time is up. It takes no press: a drag
// that starts on it aims as anywhere on the field.
engine::GameObject& notice(engine::GameObject& canvas) {
  engine::GameObject& n = uiImage(canvas, "NoticationTextPanel", {0, -290}, {1000, 170},
                                  {1, 1, 1, 0.95f}, "Sprites\\UI\\NoticeBox");
  n.addComponent<ui::PopupPanel>();
  label(n, "Text", {0, 0}, {940, 150}, "", 38, palette::kCream, 3);
  n.setActive(false);
  return n;
}
}  // namespace

PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions) {
  PanelParts parts;
  parts.intro = battle::buildIntro(canvas, std::move(actions.ready));

  parts.deadPanel = resultPanel(canvas, ui, actions, false).handle();
  parts.winPanel = resultPanel(canvas, ui, actions, true).handle();
  parts.pausePanel = battle::buildPausePanel(canvas, ui).handle();

  // The notice last: it draws over every panel, so the answer to x2 GOLD shows above the card.
  engine::GameObject& text = notice(canvas);
  parts.noticationTextPanel = text.handle();
  parts.noticationText = text.find("Text")->handle();
  return parts;
}

}  // namespace screens::hunt
