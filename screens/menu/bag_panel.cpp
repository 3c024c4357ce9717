// Bag panel trees and their bindings to the bag controller.
#include "screens/menu/bag_panel.h"

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/bag_controller.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/pop_in_on_show.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {

using battle::iconButton;
using battle::label;
using battle::wideButton;
using engine::GameObject;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kTopStrip = 110;
constexpr int kPerPage = heroes::BagController::kCellsPerPage;

/// An empty picture the controller fills: no sprite, no size, named by `name`.
GameObject& slotPicture(GameObject& parent, std::string name, engine::Vec2 pos) {
  return uiImage(parent, std::move(name), pos, {0, 0}, kWhite);
}

/// Two pages of cells at `positions` and the buttons that turn them; the page label shows
/// "1 / 2".
void pageButtons(GameObject& parent, const std::vector<engine::ObjectHandle>& pages,
                 engine::Vec2 prev, engine::Vec2 next, engine::Vec2 text, ui::UIController& ui) {
  engine::World& w = parent.world();
  // The starting text holds for two pages with the first one active, which is how both callers
  // build them.
  GameObject& pageLabel = label(parent, "Page", text, {200, 60}, "1 / 2", 40, palette::kCream, 4);
  const engine::ObjectHandle labelHandle = pageLabel.handle();
  // Makes a click handler for a step of -1 or 1. The handlers outlive this call, so they copy the
  // page handles and look the objects up at each click. The world and the UI controller are held
  // by reference and must outlive the buttons. The page list must not be empty.
  auto turn = [&w, &ui, pages, labelHandle](int step) {
    return [&w, &ui, pages, labelHandle, step] {
      ui.buttonMusic();
      // The current page is read from the active flags rather than kept in a counter, so it stays
      // right if other code switches pages. If none is active, the first counts as shown.
      size_t shown = 0;
      for (size_t k = 0; k < pages.size(); ++k)
        if (GameObject* p = w.get(pages[k]); p && p->activeSelf()) shown = k;
      const size_t n = pages.size();
      // Adding n before the cast keeps the step from going negative. With two pages, back from
      // page 0 gives (0 + 2 + 1) % 2 = 1, so both ends wrap.
      const size_t to = (shown + n + static_cast<size_t>(step + static_cast<int>(n))) % n;
      for (size_t k = 0; k < n; ++k)
        if (GameObject* p = w.get(pages[k])) p->setActive(k == to);
      if (GameObject* l = w.get(labelHandle))
        l->getComponent<engine::Text>()->text = std::to_string(to + 1) + " / " + std::to_string(n);
    };
  };
  iconButton(parent, "PrevPage", "Sprites\\UI\\ButtonBack", prev, {100, 100}, turn(-1));
  iconButton(parent, "NextPage", "Sprites\\UI\\ButtonNext", next, {100, 100}, turn(1));
}

/// Grid positions of a page: `columns` across, spaced `step`, centred on `centre`.
std::vector<engine::Vec2> gridPositions(engine::Vec2 centre, int columns, float step) {
  // Fills row by row from the top left. The page size must divide evenly by `columns`, or the last
  // row is left out of the centring. Twelve cells in 6 columns with a step of 162 make 2 rows,
  // with x running from -405 to 405 and y at -81 and 81 around the centre.
  std::vector<engine::Vec2> at;
  const int rows = kPerPage / columns;
  for (int i = 0; i < kPerPage; ++i) {
    const float x =
        centre.x + step * (static_cast<float>(i % columns) - static_cast<float>(columns - 1) / 2);
    const float y =
        centre.y + step * (static_cast<float>(i / columns) - static_cast<float>(rows - 1) / 2);
    at.push_back({x, y});
  }
  return at;
}

void slotFrames(GameObject& parent, const std::vector<engine::Vec2>& at, float size) {
  // The frames hang on a node of their own, outside the pages, so one set serves both pages and
  // stays while they turn.
  GameObject& slots = uiNode(parent, "Slots", {0, 0}, {10, 10});
  for (const engine::Vec2& p : at)
    uiImage(slots, "Slot", p, {size, size}, {1, 1, 1, 0.85f}, "Sprites\\UI\\PanelDark");
}

// Bag: two pages of 12 cells (the cell's Image the highlight, 0 icon, 1 count), the page
// buttons and the detail box.
GameObject& bagSection(GameObject& card, heroes::BagController& bag, ui::UIController& ui) {
  GameObject& section = uiNode(card, "Bag", {0, 90}, {1760, 760});
  const auto at = gridPositions({0, -230}, 6, 162);
  // Placed before the pages so that the cells lie over the frames.
  slotFrames(section, at, 148);
  const engine::ObjectHandle target = bag.gameObject().handle();
  std::vector<engine::ObjectHandle> pages;
  for (int page = 0; page < 2; ++page) {
    GameObject& p = uiNode(section, "BagPage" + std::to_string(page + 1), {0, 0}, {10, 10});
    for (int i = 0; i < kPerPage; ++i) {
      // The index runs on across pages: the second page starts at kPerPage, not at 0. The cell and
      // its icon are both named by it.
      const int c = page * kPerPage + i;
      GameObject& cell = uiImage(p, std::to_string(c), at[static_cast<size_t>(i)], {148, 148},
                                 {0, 1, 0, 0}, "Sprites\\UI\\PanelGray");
      // The cell starts with alpha 0 and cannot be seen, yet it has to take the taps for the whole
      // slot.
      cell.getComponent<engine::Image>()->raycastTarget = true;
      // The operation is given as text, so the compiler will not notice if this name and the
      // controller's drift apart.
      menu::bindOperation(cell, target, "bagInfo", cell.handle());
      slotPicture(cell, std::to_string(c), {0, -8});
      GameObject& count = label(cell, "Count", {30, 52}, {110, 44}, "", 32, palette::kCream, 3);
      count.getComponent<engine::Text>()->alignment = engine::TextAlign::Right;
    }
    // Leaves the first page as the one active, which is what the page buttons look for.
    if (page > 0) p.setActive(false);
    pages.push_back(p.handle());
  }
  bag.bagPages = pages;
  pageButtons(section, pages, {-620, -230}, {620, -230}, {0, -40}, ui);

  // The detail box: the stack's picture, its skill icon and what it does.
  GameObject& detail =
      uiImage(section, "Detail", {0, 185}, {1500, 240}, kWhite, "Sprites\\UI\\PanelBlue");
  GameObject& big = uiNode(detail, "Big", {-630, 0}, {10, 10});
  // The scale is on the holder, not the icon, so whatever size the icon is later given appears 1.6
  // times as large.
  big.transform().localScale = {1.6f, 1.6f, 1};
  bag.detailIcon = slotPicture(big, "Icon", {0, 0}).handle();
  GameObject& skill = uiNode(detail, "Skill", {-455, 0}, {10, 10});
  bag.detailThird = slotPicture(skill, "Third", {0, 0}).handle();
  GameObject& text = label(detail, "Text", {190, 0}, {1040, 220}, "Tap a gem to see what it does.",
                           30, palette::kCream, 3);
  text.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  text.getComponent<engine::Text>()->wrap = true;
  text.getComponent<engine::Text>()->lineSpacing = 1.3f;
  bag.detailText = text.handle();
  return section;
}

// Bench: two pages of 12 icons and their 12 counts, the board of three inputs and the output,
// the craft button with its price, the effect and the received panel.
GameObject& craftSection(GameObject& card, heroes::BagController& bag, ui::UIController& ui,
                         GameObject& panel) {
  GameObject& section = uiNode(card, "Craft", {0, 90}, {1760, 760});
  const auto at = gridPositions({-440, -80}, 4, 160);
  slotFrames(section, at, 146);
  const engine::ObjectHandle target = bag.gameObject().handle();
  engine::World& w = card.world();

  // The board first: the grid's icons show its output circle when pressed.
  GameObject& bench =
      uiImage(section, "Bench", {450, -20}, {760, 700}, kWhite, "Sprites\\UI\\PanelWood");
  label(bench, "Title", {0, -300}, {700, 70}, "3 SAME GEMS MAKE 1 BETTER", 38, palette::kCream, 4);
  // Three inputs, then the output at index 3. The circles, the board's pictures and the glow share
  // these positions, so moving a spot moves everything drawn there.
  const engine::Vec2 spots[] = {{-220, -160}, {0, -160}, {220, -160}, {0, 80}};
  for (const engine::Vec2& s : spots)
    uiImage(bench, "Place", s, {150, 150}, {1, 1, 1, 0.8f}, "Sprites\\GemCircle\\Circle");
  for (float x : {-110.f, 110.f})
    label(bench, "Plus", {x, -160}, {60, 60}, "+", 64, palette::kCream, 4);
  label(bench, "Arrow", {0, -50}, {80, 70}, "=", 64, palette::kCream, 4);
  GameObject& glow =
      uiPicture(bench, "CraftEffect", spots[3], {380, 380}, "Sprites\\UI\\CraftGlow");
  // The glow is built once and starts hidden, set to close itself after 1.2, so it can be shown
  // again for each craft.
  glow.addComponent<ui::PopInOnShow>().from = {0.2f, 0.2f};
  glow.addComponent<ui::PopupPanel>().hideAfter = 1.2f;
  glow.setActive(false);
  bag.craftEffect = glow.handle();
  // The board lies at the bench's centre with the bench's size, so the same spots fit both. Its
  // children must stay in the order of the spots, with no others before them: the output is
  // fetched as child 3 below.
  GameObject& board = uiNode(bench, "Board", {0, 0}, {760, 700});
  for (int k = 0; k < 4; ++k) slotPicture(board, std::to_string(k), spots[k]);
  bag.board = board.handle();
  GameObject& craft =
      wideButton(bench, "CraftButton", "Sprites\\UI\\ButtonOrange", {0, 270}, {400, 110}, "", {});
  menu::bindOperation(craft, target, "craftGem", board.handle());
  // The title is a label of its own, left of centre, to leave room for the coin and price on the
  // right.
  label(craft, "Title", {-80, -4}, {200, 90}, "CRAFT", 46, palette::kCream, 4);
  GameObject& price = uiNode(craft, "Price", {95, -4}, {170, 80});
  uiPicture(price, "Coin", {-40, 0}, {54, 54}, "Sprites\\UI\\IconGold");
  // The amount comes from the controller's constant, so the shown price follows any change to it.
  label(price, "Amount", {30, 0}, {110, 70}, std::to_string(heroes::BagController::kCraftPrice), 36,
        palette::kGold, 3);

  const engine::ObjectHandle output = board.child(3)->handle();
  std::vector<engine::ObjectHandle> pages;
  for (int page = 0; page < 2; ++page) {
    GameObject& p = uiNode(section, "CraftPage" + std::to_string(page + 1), {0, 0}, {10, 10});
    for (int i = 0; i < kPerPage; ++i) {
      GameObject& icon =
          slotPicture(p, std::to_string(page * kPerPage + i), at[static_cast<size_t>(i)]);
      icon.getComponent<engine::Image>()->raycastTarget = true;
      menu::bindOperation(icon, target, "craftAddGem", icon.handle());
      // The output waits hidden until a gem is chosen for the bench.
      icon.getComponent<engine::Button>()->onClick = [&w, output] {
        if (GameObject* o = w.get(output)) o->setActive(true);
      };
    }
    // A second loop rather than a label beside each icon: the page's children are then all the
    // icons followed by all the counts, and the count for icon i is child i + kPerPage. Merging
    // the loops would change those positions.
    for (int i = 0; i < kPerPage; ++i) {
      const engine::Vec2 c = at[static_cast<size_t>(i)];
      GameObject& count =
          label(p, "Count", {c.x + 26, c.y + 48}, {100, 44}, "", 32, palette::kCream, 3);
      count.getComponent<engine::Text>()->alignment = engine::TextAlign::Right;
    }
    if (page > 0) p.setActive(false);
    pages.push_back(p.handle());
  }
  bag.craftPages = pages;
  pageButtons(section, pages, {-700, 255}, {-180, 255}, {-440, 255}, ui);
  label(section, "Hint", {-440, -370}, {700, 60}, "Gems you have 3 of", 36, palette::kCream, 3);

  // Received: the crafted gem, large, until the player taps on.
  GameObject& received = uiStretch(panel, "Received");
  // This popup hangs from the whole panel, not from the craft section, so its shade also covers
  // the card and the tabs.
  auto& shade = received.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, 0.55f};
  // Takes the taps that would otherwise reach the bench behind the popup.
  shade.raycastTarget = true;
  received.addComponent<ui::PopupPanel>();
  GameObject& box =
      uiImage(received, "Card", {0, 40}, {620, 560}, kWhite, "Sprites\\UI\\PanelCream");
  menu::titleRibbon(box, "Sprites\\UI\\Ribbon", -250, "CRAFTED!");
  uiPicture(box, "Shine", {0, -10}, {400, 400}, "Sprites\\UI\\Shine");
  GameObject& holder = uiNode(box, "Gem", {0, -10}, {10, 10});
  holder.transform().localScale = {1.8f, 1.8f, 1};
  bag.receivedImage = slotPicture(holder, "Image", {0, 0}).handle();
  const engine::ObjectHandle r = received.handle();
  wideButton(box, "Ok", "Sprites\\UI\\ButtonGreen", {0, 200}, {260, 100}, "OK", [&ui, r] {
    ui.buttonMusic();
    ui.popupScaleOff(r);
  });
  // The effect is on the box and not on its parent, so the shade does not grow with it.
  box.addComponent<ui::PopInOnShow>().from = {0.3f, 0.3f};
  received.setActive(false);
  bag.receivedPanel = r;
  // The bag section is the one shown first, in step with the first tab being drawn as on.
  section.setActive(false);
  return section;
}

// Each tab sets both sections and both tab pictures, not just its own, so one section is left
// showing whatever was shown before.
void tabs(GameObject& card, ui::UIController& ui, GameObject& bagPart, GameObject& craftPart) {
  GameObject& row = uiNode(card, "Tabs", {0, -372}, {700, 96});
  engine::World& w = card.world();
  const engine::ObjectHandle sections[] = {bagPart.handle(), craftPart.handle()};
  const char* names[] = {"BagTab", "CraftTab"};
  const char* titles[] = {"GEMS", "CRAFT"};
  std::vector<engine::ObjectHandle> tabHandles;
  std::vector<GameObject*> made;
  for (int i = 0; i < 2; ++i) {
    GameObject& t = uiImage(row, names[i], {-170.f + 340.f * static_cast<float>(i), 0}, {300, 96},
                            kWhite, i == 0 ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff");
    label(t, "Title", {0, -4}, {280, 80}, titles[i], 42, palette::kCream, 4);
    t.addComponent<engine::Button>().pressedScale = 0.95f;
    tabHandles.push_back(t.handle());
    made.push_back(&t);
  }
  // The handlers are set in a second pass because each copies the list of tab handles. Set while
  // the tabs were being made, the first would hold a list of one and read past its end.
  for (size_t i = 0; i < made.size(); ++i)
    made[i]->getComponent<engine::Button>()->onClick = [&w, &ui, i, tabHandles, sections] {
      ui.buttonMusic();
      for (size_t k = 0; k < 2; ++k) {
        if (GameObject* s = w.get(sections[k])) s->setActive(k == i);
        if (GameObject* t = w.get(tabHandles[k]))
          t->getComponent<engine::Image>()->sprite =
              k == i ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff";
      }
    };
}

}  // namespace

// Finds the controller or makes what is missing, the object, the component or both. Repeated calls
// give the same controller, so menu builders can ask for it in any order.
heroes::BagController& bagController(MenuBuild& m) {
  GameObject& root = m.build.root();
  GameObject* holder = root.find("BagController");
  if (!holder) holder = &m.world.create("BagController", &root);
  if (auto* bag = holder->getComponent<heroes::BagController>()) return *bag;
  return holder->addComponent<heroes::BagController>();
}

void buildBagPanels(MenuBuild& m) {
  heroes::BagController& bag = bagController(m);
  GameObject& panel = uiStretch(m.canvas, "BagPanel");
  // Leaves a strip of kTopStrip uncovered, so the shade neither darkens it nor takes its taps.
  panel.getComponent<engine::RectTransform>()->setStretch(0, kTopStrip, 0, 0);
  auto& shade = panel.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, 0.6f};
  shade.raycastTarget = true;
  panel.addComponent<ui::PopupPanel>();

  GameObject& card = uiImage(panel, "Card", {0, 0}, {1820, 940}, kWhite, "Sprites\\UI\\PanelCream");
  menu::titleRibbon(card, "Sprites\\UI\\Ribbon", -468, "BAG");
  // Both sections must exist before the tabs, which keep their handles.
  GameObject& bagPart = bagSection(card, bag, m.ui);
  GameObject& craftPart = craftSection(card, bag, m.ui, panel);
  tabs(card, m.ui, bagPart, craftPart);
  const engine::ObjectHandle h = panel.handle();
  ui::UIController& ui = m.ui;
  iconButton(card, "CloseButton", "Sprites\\UI\\ButtonClose", {850, -395}, {110, 110},
             [&ui, h] {
               ui.buttonMusic();
               ui.popupScaleOff(h);
             })
      .getComponent<engine::Button>()
      ->backKey = true;
  // Hidden only once it is fully built; its handle is passed on through the menu build below.
  panel.setActive(false);

  bag.bagPanel = bagPart.handle();
  bag.craftPanel = craftPart.handle();
  // The hero panel may not have been built yet; a null handle must not overwrite one the
  // controller already has.
  if (!m.heroPanel.isNull()) bag.heroPanel = m.heroPanel;
  m.bagPanel = h;
}

}  // namespace screens
