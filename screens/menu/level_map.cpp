// The campaign level map: a swiped list of pages of 5 x 3 level buttons with their numbers,
// locks and stars, page arrows and indicator, and the star counter with its exchange button.
#include <string>

#include "components/scroll_snap_rect.h"
#include "engine/object/component_ref.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/menu_controller.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr engine::Vec2 kCell{250, 222};
constexpr float kButton = 158;
constexpr float kStar = 50;
// A locked level keeps its number readable on a dimmed button with a lock at its corner.
constexpr engine::Color kLockedTint{0.5f, 0.55f, 0.62f, 1};

// Child 0: face (0 the unlocked look, 1 the number, 2 the lock); child 1: the stars, shown
// while unlocked (0..2 empty slots, 3..5 the stars won).
void levelButton(engine::GameObject& page, int level, engine::Vec2 at,
                 engine::ObjectHandle controllers) {
  engine::GameObject& b = uiImage(page, "Level_" + std::to_string(level + 1), at,
                                  {kButton, kButton}, kLockedTint, "Sprites\\UI\\LevelButton");
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.92f;
  button.target = controllers;
  button.operation = "loadLevel";
  button.argument = b.handle();
  engine::GameObject& face = uiNode(b, "Face", {0, 0}, {kButton, kButton});
  uiImage(face, "Open", {0, 0}, {kButton, kButton}, {1, 1, 1, 1}, "Sprites\\UI\\LevelButton");
  battle::label(face, "Number", {0, -4}, {kButton, 90}, std::to_string(level + 1), 58,
                palette::kCream, 5);
  uiImage(face, "Lock", {46, 46}, {64, 64}, {1, 1, 1, 1}, "Sprites\\UI\\Lock")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  engine::GameObject& stars = uiNode(b, "Stars", {0, 92}, {3 * kStar, kStar});
  for (bool won : {false, true})
    for (int k = 0; k < 3; ++k) {
      const float x = (static_cast<float>(k) - 1) * (kStar - 2);
      const float y = k == 1 ? -6.f : 2.f;
      uiImage(stars, won ? "Star" : "Slot", {x, y}, {kStar, kStar}, {1, 1, 1, 1},
              won ? "Sprites\\UI\\StarFilled" : "Sprites\\UI\\StarEmpty");
    }
  for (size_t k = 3; k < 6; ++k) stars.child(k)->setActive(false);
}
}  // namespace

void buildLevelMap(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "CampaignPanel", {0, 40}, {1660, 910}, "Sprites\\UI\\PanelWood");
  parts.campaignPanel = panel.handle();
  engine::GameObject& board = *panel.child(0);
  const engine::ObjectHandle controllers = m.controllers.handle();

  // 0: the page list, which takes the swipes and shows only what lies inside it; its child 0
  // holds the pages side by side, one list width apart, and slides under it.
  const engine::Vec2 pageSize{kColumns * kCell.x, kRows * kCell.y};
  engine::GameObject& list = uiNode(board, "PageList", {0, -20}, pageSize);
  engine::GameObject& pages = uiNode(list, "Pages", {0, 0}, pageSize);
  const int pageCount = ui::MenuController::kLevels / ui::MenuController::kLevelsPerPage;
  for (int p = 0; p < pageCount; ++p) {
    engine::GameObject& page = uiNode(pages, "Page_" + std::to_string(p + 1),
                                      {static_cast<float>(p) * pageSize.x, 0}, pageSize);
    for (int j = 0; j < ui::MenuController::kLevelsPerPage; ++j) {
      const float x = (static_cast<float>(j % kColumns) - (kColumns - 1) / 2.f) * kCell.x;
      const float y = (static_cast<float>(j / kColumns) - (kRows - 1) / 2.f) * kCell.y - 16;
      levelButton(page, p * ui::MenuController::kLevelsPerPage + j, {x, y}, controllers);
    }
  }
  auto& pageList = list.addComponent<components::ScrollSnapRect>();

  // 1: the title.
  titleRibbon(board, "Sprites\\UI\\Ribbon", -455, "CAMPAIGN");

  // 2: the star counter (child 0 its label) and the exchange.
  engine::GameObject& starBar =
      uiImage(board, "StarBar", {-500, 372}, {440, 96}, {1, 1, 1, 0.9f}, "Sprites\\UI\\PanelDark");
  battle::label(starBar, "Count", {-40, 0}, {180, 80}, "0/12", 48, palette::kGold, 4);
  uiImage(starBar, "Star", {-175, -2}, {78, 78}, {1, 1, 1, 1}, "Sprites\\UI\\StarFilled");
  engine::GameObject& claim = battle::wideButton(starBar, "ClaimStars", "Sprites\\UI\\ButtonGreen",
                                                 {128, 0}, {170, 80}, "10   ", {});
  auto& claimButton = *claim.getComponent<engine::Button>();
  claimButton.target = controllers;
  claimButton.operation = "earnStarCampaign";
  uiImage(claim, "Diamond", {40, -3}, {56, 56}, {1, 1, 1, 1}, "Sprites\\UI\\IconDiamond")
      .getComponent<engine::Image>()
      ->preserveAspect = true;

  // 3: page arrows, hidden at either end, and the indicator; both follow the list, also
  // while a swipe is under way.
  engine::GameObject& paging = uiNode(board, "Paging", {0, 0}, {1660, 910});
  const engine::ComponentRef<components::ScrollSnapRect> listRef(pageList);
  auto turn = [listRef](bool next) {
    return [listRef, next] {
      // Optional: the click's sound only.
      if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
      if (components::ScrollSnapRect* l = listRef.get()) next ? l->nextPage() : l->previousPage();
    };
  };
  const engine::ObjectHandle previous =
      battle::iconButton(paging, "PreviousPage", "Sprites\\UI\\ButtonBack", {-745, -20}, {120, 120},
                         turn(false))
          .handle();
  const engine::ObjectHandle next =
      battle::iconButton(paging, "NextPage", "Sprites\\UI\\ButtonNext", {745, -20}, {120, 120},
                         turn(true))
          .handle();
  engine::GameObject& indicator = uiImage(paging, "PageIndicator", {0, 372}, {240, 80},
                                          {1, 1, 1, 0.9f}, "Sprites\\UI\\PanelDark");
  const engine::ObjectHandle pageLabel =
      battle::label(indicator, "Page", {0, 0}, {230, 70}, "1 / " + std::to_string(pageCount), 44,
                    palette::kCream, 3)
          .handle();
  engine::World& w = m.world;
  pageList.onPageChanged = [&w, previous, next, pageLabel](int page, int count) {
    if (engine::GameObject* o = w.get(pageLabel))
      if (auto* t = o->getComponent<engine::Text>())
        t->text = std::to_string(page + 1) + " / " + std::to_string(count);
    if (engine::GameObject* o = w.get(previous)) o->setActive(page > 0);
    if (engine::GameObject* o = w.get(next)) o->setActive(page < count - 1);
  };

  // 4: close.
  closeButton(board, panel.handle(), {770, -400});
}

}  // namespace screens::menu
