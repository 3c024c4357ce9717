// The missions panel: daily missions and achievements on two tabs, each entry a card with its
// progress bar, reward and claim button; and the popup that shows a claimed reward.
#include "screens/menu/mission_panel.h"

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission_tables.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_widgets.h"
#include "screens/menu/shown_grid.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/mission_controller.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {

using battle::label;
using engine::GameObject;

constexpr engine::Color kWhite{1, 1, 1, 1};
// The purse stays in sight above the panel, so rewards are seen landing.
constexpr float kTopStrip = 110;
// An achievement card; the day's cards are the same card drawn larger.
constexpr engine::Vec2 kCard{370, 158};
// A day's card comes to 703 by 300.2: 370 x 1.9 by 158 x 1.9.
constexpr float kDailyScale = 1.9f;
// Long names ("Complete All Missions") still fit the day's cards.
constexpr float kDailyLettering = 1.55f;
// Four cells of 388 take 1552 of the section's 1560 width, and four rows of 170 take 680 of its
// 690 height, so 16 cards fit.
constexpr int kAchievementColumns = 4;
// The card size plus a gap of 18 across and 12 down.
constexpr engine::Vec2 kAchievementCell{388, 170};
// Popup slots by reward type; the slots below them stay empty.
constexpr int kSlotGold = 7;
// Indices 0 to 6 are placeholders, 7 is gold and 8 is diamonds.
constexpr int kSlots = 9;

// Like dimLayer but short of the top strip and built hidden. The shade does not cover that strip,
// so it takes no presses there. Both the missions panel and the reward popup use it.
GameObject& modal(GameObject& canvas, const char* name, float dim) {
  GameObject& m = uiStretch(canvas, name);
  m.getComponent<engine::RectTransform>()->setStretch(0, kTopStrip, 0, 0);
  auto& shade = m.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, dim};
  shade.raycastTarget = true;
  m.addComponent<ui::PopupPanel>();
  m.setActive(false);
  return m;
}

// Acts on the first Text found in the object or below it, and does nothing when there is none.
void alignLeft(GameObject& o) {
  if (auto* t = o.getComponentInChildren<engine::Text>()) t->alignment = engine::TextAlign::Left;
}

// Content (0): name (0), bar (1, its fill 1/0 with the label 1/0/0), reward area (2): the
// three reward icons (picture type/0, amount type/0/0), the in-progress marker (3, its check
// 3/1) and the claim button (4). `k` scales the card, `t` its lettering.
void missionCard(GameObject& list, const game::GroupMission& first, const std::string& button,
                 float k, float t, engine::ObjectHandle controllers, const char* op) {
  // Children are found by index later, so the build order below is part of the contract: a new
  // piece must go after the existing ones. Boxes scale by `k` and lettering by `t`; on a day's
  // card the name is 48.05 in a box 83.6 high, since 31 x 1.55 grows less than 44 x 1.9.
  GameObject& card = uiImage(list, first.iD, {0, 0}, kCard * k, kWhite, "Sprites\\UI\\PanelBlue");
  GameObject& content = uiNode(card, "Content", {0, 0}, kCard * k);
  label(content, "Name", {0, -48 * k}, {340 * k, 44 * k}, first.name, 31 * t, palette::kCream,
        3 * t);

  GameObject& track =
      uiImage(content, "Bar", {0, -4 * k}, {336 * k, 38 * k}, kWhite, "Sprites\\UI\\ProgressTrack");
  // The zero size is only a placeholder: the stretch below sizes the fill from its track, 6 * k in
  // from each edge, which is 11.4 on a day's card.
  GameObject& fill =
      uiImage(track, "Fill", {0, 0}, {0, 0}, kWhite, "Sprites\\UI\\ProgressFillGold");
  fill.getComponent<engine::RectTransform>()->setStretch(6 * k, 6 * k, 6 * k, 6 * k);
  fill.getComponent<engine::Image>()->fillAmount = 0;
  // The label is a child of the fill, not of the track, which gives it the path 1/0/0. It starts
  // at zero out of the first mission's count.
  label(fill, "Progress", {0, -1 * k}, {310 * k, 36 * k}, "0/" + std::to_string(first.count),
        26 * t, palette::kCream, 3 * t);

  GameObject& area = uiNode(content, "Reward", {0, 44 * k}, {350 * k, 58 * k});
  struct Icon {
    const char* name;
    const char* sprite;
  };
  // The list order sets the reward type's index: 0 gold, 1 diamonds, 2 chest. All three sit at the
  // same spot and start hidden, so showing two at once would draw one over the other.
  for (const Icon& i :
       {Icon{"Gold", "Sprites\\UI\\IconGold"}, Icon{"Diamonds", "Sprites\\UI\\IconDiamond"},
        Icon{"Chest", "Sprites\\Chest\\Chest1"}}) {
    GameObject& icon = uiNode(area, i.name, {-88 * k, 0}, {174 * k, 56 * k});
    GameObject& picture = uiPicture(icon, "Picture", {-62 * k, 0}, {50 * k, 50 * k}, i.sprite);
    // Left alignment keeps the number beside the picture whatever its length: the box starts 27 *
    // k from the picture's centre, just past its edge at 25 * k.
    alignLeft(label(picture, "Amount", {82 * k, -1 * k}, {110 * k, 50 * k}, "x0", 34 * t,
                    palette::kGold, 4 * t));
    icon.setActive(false);
  }
  // The marker and the claim button share the right half of the area. The marker starts shown and
  // the button hidden, and only one of them should show at a time.
  GameObject& marker = uiImage(area, "InProgress", {86 * k, 0}, {172 * k, 48 * k}, {1, 1, 1, 0.85f},
                               "Sprites\\UI\\PanelDark");
  label(marker, "Text", {0, -1 * k}, {162 * k, 44 * k}, "IN PROGRESS", 21 * t, palette::kCream,
        2 * t);
  // Stamped on the pill once the mission is done for good.
  uiPicture(marker, "Done", {80 * k, -20 * k}, {44 * k, 44 * k}, "Sprites\\UI\\IconCheck")
      .setActive(false);
  GameObject& claim = uiImage(area, button, {86 * k, -2 * k}, {172 * k, 58 * k}, kWhite,
                              "Sprites\\UI\\ButtonGreen");
  claim.addComponent<engine::Button>().pressedScale = 0.93f;
  label(claim, "Text", {0, -4 * k}, {160 * k, 52 * k}, "CLAIM", 32 * t, palette::kCream, 3 * t);
  // One operation serves all the cards of a section, so the button passes its own handle to tell
  // which card was pressed.
  bindOperation(claim, controllers, op, claim.handle());
  claim.setActive(false);
}

// A section (3 daily, 4 achievements) whose child 0 holds one card per kind in table order.
GameObject& section(GameObject& panel, const char* name, const char* listName,
                    const std::vector<std::vector<game::GroupMission>>& kinds, const char* prefix,
                    float k, float t, engine::ObjectHandle controllers, const char* op) {
  GameObject& s = uiNode(panel, name, {0, 40}, {1560, 690});
  // The list must stay child 0: buildMissionPanel puts the grid on it through child(0).
  GameObject& list = uiNode(s, listName, {0, 0}, {1560, 690});
  for (size_t i = 0; i < kinds.size(); ++i) {
    // A kind with no missions still gets a card, so card i keeps matching kind i of the table.
    game::GroupMission first = kinds[i].empty() ? game::GroupMission{} : kinds[i].front();
    // The id becomes the card's name, so an empty one is replaced, for example by
    // "ReceiveDailyKind_1" for the first daily kind.
    if (first.iD.empty()) first.iD = std::string(prefix) + "Kind_" + std::to_string(i + 1);
    // Button names count from 1: the first daily card's button is "ReceiveDaily_1".
    missionCard(list, first, std::string(prefix) + "_" + std::to_string(i + 1), k, t, controllers,
                op);
  }
  return s;
}

// Two tabs, each with a dot shown while its list has something to claim; tab i shows the
// panel's section 3 + i.
GameObject& tabs(GameObject& panel, ui::UIController& ui, ui::MissionController& missions) {
  GameObject& row = uiNode(panel, "Tabs", {0, -360}, {900, 96});
  const char* names[] = {"DailyTab", "AchievementsTab"};
  const char* titles[] = {"DAILY", "ACHIEVEMENTS"};
  // The presses keep handles, which may outlive the tabs; the raw pointers in `made` serve only
  // within this function.
  std::vector<engine::ObjectHandle> tabHandles;
  std::vector<GameObject*> made;
  for (size_t i = 0; i < 2; ++i) {
    // The first tab starts lit to match the sections, as only the achievements are built hidden.
    GameObject& t = uiImage(row, names[i], {i == 0 ? -220.f : 220.f, 0}, {420, 96}, kWhite,
                            i == 0 ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff");
    label(t, "Title", {0, -4}, {390, 80}, titles[i], 42, palette::kCream, 4);
    t.addComponent<engine::Button>().pressedScale = 0.95f;
    GameObject& dot = uiImage(t, "Notice", {190, -36}, {58, 58}, kWhite, "Sprites\\UI\\Badge");
    dot.setActive(false);
    (i == 0 ? missions.dailyNotice : missions.groupNotice) = dot.handle();
    tabHandles.push_back(t.handle());
    made.push_back(&t);
  }
  engine::World& w = panel.world();
  const engine::ObjectHandle p = panel.handle();
  // A second loop is needed because each press copies the whole handle list. Wired in the first
  // loop, the daily tab would know only itself and could not switch the other one off.
  for (size_t i = 0; i < made.size(); ++i)
    made[i]->getComponent<engine::Button>()->onClick = [&w, &ui, i, p, tabHandles] {
      ui.buttonMusic();
      GameObject* owner = w.get(p);
      // Pressing the second tab (i = 1) hides child 3, shows child 4 and swaps the two tab
      // pictures. The sections are looked up at the press, so they may be built after the tabs.
      for (size_t j = 0; j < tabHandles.size(); ++j) {
        if (GameObject* s = owner ? owner->child(3 + j) : nullptr) s->setActive(j == i);
        if (GameObject* t = w.get(tabHandles[j]))
          t->getComponent<engine::Image>()->sprite =
              j == i ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff";
      }
    };
  return row;
}

// Card (0) / frame (0) / body (0) / slots (0): slot 7 gold, 8 diamonds, each with the shine
// (0), the picture (1) and the amount (2, its label 2/0).
GameObject& rewardPopup(GameObject& canvas, ui::UIController& ui) {
  GameObject& popup = modal(canvas, "ReceiveMissionPanel", 0.55f);
  GameObject& card =
      uiImage(popup, "Card", {0, -20}, {760, 620}, kWhite, "Sprites\\UI\\PanelCream");
  card.getComponent<engine::Image>()->raycastTarget = true;
  GameObject& frame = uiNode(card, "Frame", {0, 0}, {760, 620});
  GameObject& body = uiNode(frame, "Body", {0, 10}, {700, 360});
  GameObject& slots = uiNode(body, "Slots", {0, 0}, {700, 360});
  for (int i = 0; i < kSlots; ++i) {
    // The placeholders hold the indices below gold, so that a reward type can serve directly as a
    // slot index.
    if (i < kSlotGold) {
      // No reward of the tables is shown in these.
      uiNode(slots, "Slot_" + std::to_string(i), {0, 0}, {10, 10}).setActive(false);
      continue;
    }
    const bool gold = i == kSlotGold;
    GameObject& slot = uiNode(slots, gold ? "Gold" : "Diamonds", {0, 0}, {700, 360});
    // Shine, picture and amount must be added in this order, both for their indices and so that
    // the picture draws over the shine.
    uiPicture(slot, "Shine", {0, -40}, {360, 360}, "Sprites\\UI\\Shine");
    uiPicture(slot, "Picture", {0, -40}, {220, 220},
              gold ? "Sprites\\UI\\IconGoldPile" : "Sprites\\UI\\IconDiamondPile");
    GameObject& amount = uiNode(slot, "Amount", {0, 130}, {600, 110});
    label(amount, "Text", {0, 0}, {600, 110}, "x0", 84, palette::kGold, 6);
    // Both slots fill the same area and start hidden.
    slot.setActive(false);
  }
  titleRibbon(card, "Sprites\\UI\\Ribbon", -300, "WELL DONE!");
  const engine::ObjectHandle h = popup.handle();
  battle::wideButton(card, "GreatButton", "Sprites\\UI\\ButtonGreen", {0, 236}, {300, 100},
                     "GREAT!", [&ui, h] {
                       // The popup is captured by handle and the UIController by reference, so the
                       // controller has to outlive this button.
                       ui.buttonMusic();
                       ui.popupScaleOff(h);
                     });
  return popup;
}

}  // namespace

ui::MissionController& missionController(MenuBuild& m) {
  // Made on first use and then shared, so whoever asks first, a second controller is not added to
  // the object.
  if (auto* c = m.controllers.getComponent<ui::MissionController>()) return *c;
  return m.controllers.addComponent<ui::MissionController>();
}

void buildMissionPanel(MenuBuild& m, MenuParts& parts) {
  ui::MissionController& missions = missionController(m);
  const engine::ObjectHandle target = m.controllers.handle();
  // Only the first mission of each kind is read from these tables here, to give its card a name
  // and a count. The cards copy what they need, so the tables can go when this function returns.
  const auto daily = game::readMissionTable(game::dataDailyMission, "the daily mission table");
  const auto group = game::readMissionTable(game::dataGroupMission, "the achievement table");

  // The children below must be added in the listed order, because the tab presses address the
  // sections as children 3 and 4.
  GameObject& panel = modal(m.canvas, "MissionPanel", 0.6f);
  // 0: the card, 1: the tabs, 2: close, 3: the day's missions, 4: the achievements.
  GameObject& card = uiImage(panel, "Card", {0, 0}, {1820, 940}, kWhite, "Sprites\\UI\\PanelCream");
  card.getComponent<engine::Image>()->raycastTarget = true;
  titleRibbon(card, "Sprites\\UI\\Ribbon", -468, "MISSIONS");
  ui::UIController& ui = m.ui;
  tabs(panel, ui, missions);
  const engine::ObjectHandle h = panel.handle();
  // Always shrinks the panel away through the UIController, with no plain hide as in closeButton.
  battle::iconButton(panel, "CloseButton", "Sprites\\UI\\ButtonClose", {850, -395}, {110, 110},
                     [&ui, h] {
                       ui.buttonMusic();
                       ui.popupScaleOff(h);
                     })
      .getComponent<engine::Button>()
      ->backKey = true;
  GameObject& days = section(panel, "Daily", "DailyList", daily, "ReceiveDaily", kDailyScale,
                             kDailyLettering, target, "receiveDailyMission");
  // The grid goes on the list inside the section, whose children are the cards, not on the section
  // itself.
  auto& grid = days.child(0)->addComponent<ShownGrid>();
  grid.columns = 2;
  // Each cell is 739 by 332.2, the enlarged card plus its gap, so two columns take 1478 of the
  // 1560 width and two rows 664.4 of the 690 height.
  grid.cell = kCard * kDailyScale + engine::Vec2{36, 32};
  // The day's cards all start hidden, whereas the achievement cards stay active inside their
  // hidden section.
  for (GameObject* e : days.child(0)->children()) e->setActive(false);
  GameObject& achievements = section(panel, "Achievements", "AchievementList", group,
                                     "ReceiveGroup", 1, 1, target, "receiveGroupMission");
  auto& cells = achievements.child(0)->addComponent<ShownGrid>();
  cells.columns = kAchievementColumns;
  cells.cell = kAchievementCell;
  achievements.setActive(false);

  // Built after the missions panel on the same canvas, so it draws over it.
  GameObject& popup = rewardPopup(m.canvas, m.ui);

  // The menu button's dot.
  if (GameObject* button = m.world.get(parts.missionButton)) {
    // The dot hangs on the menu button made by buildBottomBar, which has to run first; otherwise
    // the handle finds nothing and missionNotice is left unset.
    GameObject& dot = uiImage(*button, "Notice", {64, -64}, {64, 64}, kWhite, "Sprites\\UI\\Badge");
    dot.setActive(false);
    missions.missionNotice = dot.handle();
  }
  missions.missionPanel = panel.handle();
  missions.receiveMissionPanel = popup.handle();
  // wireMenuButtons reads this handle and hides the missions button while it is null, so this
  // builder has to run before it.
  parts.missionPanel = panel.handle();
}

}  // namespace screens::menu
