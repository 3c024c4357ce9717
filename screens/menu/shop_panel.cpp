// Shop panel trees and their bindings to the shop controller.
#include "screens/menu/shop_panel.h"

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/static_var.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/centered_row.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/chain_lock.h"
#include "ui/pop_in_on_show.h"
#include "ui/popup_panel.h"
#include "ui/shop_controller.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {

using battle::iconButton;
using battle::label;
using battle::wideButton;
using engine::GameObject;
using menu::closeButton;
using menu::dimLayer;

constexpr engine::Color kWhite{1, 1, 1, 1};
// The menu's purse stays in sight above the shop.
constexpr float kTopStrip = 110;
// Heroes per row of the shop's grid. The grid's x start and step are worked out for five, so
// another count needs new positions too.
constexpr int kColumns = 5;

/// A full-screen dim layer that swallows presses (below the top strip when `underPurse`).
GameObject& modal(GameObject& parent, const char* name, float dim, bool underPurse) {
  GameObject& m = dimLayer(parent, name, dim);
  // Only the second inset is set, so the layer starts 110 below the top edge. With a full stretch
  // it would also cover the purse and swallow presses there.
  if (underPurse) m.getComponent<engine::RectTransform>()->setStretch(0, kTopStrip, 0, 0);
  return m;
}

/// A price button: the amount (child 0) beside the currency's icon (child 1).
GameObject& priceButton(GameObject& parent, std::string name, bool diamonds, engine::Vec2 pos,
                        engine::Vec2 size, const std::string& amount, float font) {
  GameObject& b = uiImage(parent, std::move(name), pos, size, kWhite,
                          diamonds ? "Sprites\\UI\\ButtonPurple" : "Sprites\\UI\\ButtonGreen");
  b.addComponent<engine::Button>().pressedScale = 0.93f;
  // Both parts scale with the button's height. At {300, 100} the amount is centred at x = 30 and
  // 240 wide, and the icon sits at x = -150 + 45 = -105 with a side of 62. The amount has to be
  // created first to stay child 0.
  GameObject& text = label(b, "Amount", {size.y * 0.3f, -4}, {size.x - size.y * 0.6f, size.y - 10},
                           amount, font, palette::kCream, 3);
  text.getComponent<engine::Text>()->alignment = engine::TextAlign::Center;
  uiPicture(b, "Icon", {-size.x / 2 + size.y * 0.45f, -3}, {size.y * 0.62f, size.y * 0.62f},
            diamonds ? "Sprites\\UI\\IconDiamond" : "Sprites\\UI\\IconGold");
  return b;
}

// Hero entry: 0 look, 1 name plate (0 name), 2 price box (0 gold, 1 diamonds), 3 preview,
// 4 lock.
GameObject& heroEntry(GameObject& list, const std::string& id, const std::string& name,
                      engine::Vec2 pos, engine::ObjectHandle shop) {
  // The hero's id serves twice: as the entry's object name and as the folder of its pictures. The
  // display name goes only on the plate.
  GameObject& e = uiImage(list, id, pos, {320, 350}, kWhite, "Sprites\\UI\\PanelGray");
  GameObject& look = uiNode(e, "Look", {0, 0}, {320, 350});
  uiPicture(look, "Card", {0, -8}, {160, 224}, "Sprites\\Characters\\" + id + "\\Card");
  // This banner and the price box below are both centred at {0, 130}, so they would overlap if
  // shown together.
  GameObject& owned =
      uiImage(look, "Owned", {0, 130}, {250, 66}, kWhite, "Sprites\\UI\\PanelGreen");
  uiPicture(owned, "Check", {-88, 0}, {50, 50}, "Sprites\\UI\\IconCheck");
  label(owned, "Text", {22, -2}, {170, 60}, "OWNED", 34, palette::kCream, 3);

  GameObject& plate =
      uiImage(e, "NamePlate", {0, -140}, {280, 56}, {1, 1, 1, 0.9f}, "Sprites\\UI\\PanelDark");
  label(plate, "Name", {0, -2}, {270, 52}, name, 36, palette::kCream, 3);

  GameObject& price = uiImage(e, "Price", {0, 130}, {300, 84}, kWhite, "Sprites\\UI\\PanelDark");
  price.addComponent<CenteredRow>().spacing = 8;
  // The amounts start empty, as the roster read here carries no prices. Both buy buttons pass the
  // whole entry, not themselves, so the operation knows which hero was pressed.
  menu::bindOperation(priceButton(price, "BuyGold", false, {-100, 0}, {200, 68}, "", 32), shop,
                      "buyCharacterGold", e.handle());
  menu::bindOperation(priceButton(price, "BuyRuby", true, {100, 0}, {200, 68}, "", 32), shop,
                      "buyCharacterRuby", e.handle());

  // The empty click handler is filled by the binding that follows, which again passes the entry.
  GameObject& preview =
      iconButton(e, "Preview", "Sprites\\UI\\ButtonInfo", {118, -88}, {66, 66}, {});
  menu::bindOperation(preview, shop, "infoCharacter", e.handle());

  // Three chains across the picture and a padlock where they meet.
  GameObject& lock = uiNode(e, "Lock", {0, -8}, {220, 240});
  lock.addComponent<ui::ChainLock>();
  for (float y : {-62.f, 0.f, 62.f})
    uiPicture(lock, "Chain", {0, y}, {236, 58}, "Sprites\\UI\\Chain");
  uiPicture(lock, "Padlock", {0, 8}, {104, 104}, "Sprites\\UI\\Lock");
  return e;
}

// One roster line. The id names objects and picture folders; the name is what the player reads.
struct HeroName {
  std::string id, name;
};

/// The built-in roster: entries stand in stored order, which the shop relies on.
std::vector<HeroName> builtInHeroes() {
  std::vector<HeroName> heroes;
  // With exceptions turned off, malformed JSON gives a discarded value that is not an array, so
  // the roster comes back empty and no hero entry or portrait is built.
  const auto table = nlohmann::json::parse(core::StaticVar::archerInforDefault, nullptr, false);
  if (!table.is_array()) return heroes;
  // Elements that are not objects are skipped, and a missing key gives an empty string. A key that
  // is present must hold a string.
  for (const auto& h : table)
    if (h.is_object()) heroes.push_back({h.value("ID", ""), h.value("Name", "")});
  return heroes;
}

// Builds the entries from the built-in roster and hands back two things: the section, which the
// tabs show and hide, and through `list` the inner grid whose children are the entries. It stays
// active, unlike the other two sections, because its tab is the one lit at the start.
GameObject& heroesSection(GameObject& card, engine::ObjectHandle shop, engine::ObjectHandle& list) {
  GameObject& section = uiNode(card, "Heroes", {0, 90}, {1760, 760});
  GameObject& grid = uiNode(section, "HeroList", {0, 0}, {1760, 760});
  const auto heroes = builtInHeroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    // Column from the remainder, row from the whole-number division. Hero 7 lands in column 2, row
    // 1: x = -680 + 680 = 0, y = -180 + 370 = 190.
    const float x = -680.f + 340.f * static_cast<float>(i % kColumns);
    // Entries are 350 high, so two rows reach from -355 to 365 and fill the section's 760. An
    // eleventh hero would start a row at y = 560, outside it.
    const float y = -180.f + 370.f * static_cast<float>(i / kColumns);
    heroEntry(grid, heroes[i].id, heroes[i].name, {x, y}, shop);
  }
  list = grid.handle();
  return section;
}

GameObject& offersSection(GameObject& card, engine::ObjectHandle shop) {
  GameObject& section = uiNode(card, "Offers", {0, 90}, {1760, 760});
  // The price and gold only become label text here; a press carries nothing but the button's
  // handle. Changing a number changes what is shown, not what the operation is given.
  struct OfferLook {
    const char* button;
    int price, gold;
    const char* sprite;
    float x;
  };
  for (const OfferLook& o :
       {OfferLook{"BuyRubySale_1", 20, 20000, "Sprites\\UI\\IconGoldPile", -330},
        OfferLook{"BuyRubySale_2", 50, 50000, "Sprites\\UI\\IconGoldPile", 330}}) {
    // The sign of x also tells the offers apart: the left one becomes "Offer1" with a 220 picture,
    // the right one "Offer2" with a 280 picture and the "BEST!" tag. Moving an offer across the
    // centre would change all of these.
    GameObject& c = uiImage(section, std::string("Offer") + (o.x < 0 ? "1" : "2"), {o.x, 0},
                            {560, 600}, kWhite, "Sprites\\UI\\PanelBlue");
    uiPicture(c, "Shine", {0, -90}, {420, 420}, "Sprites\\UI\\Shine");
    uiPicture(c, "Gold", {0, -90}, {o.x < 0 ? 220.f : 280.f, o.x < 0 ? 220.f : 280.f}, o.sprite);
    label(c, "Amount", {0, 100}, {500, 90}, std::to_string(o.gold) + " GOLD", 62, palette::kGold,
          5);
    // The button passes itself: the controller reads the offer from its name.
    GameObject& buy =
        priceButton(c, o.button, true, {0, 215}, {300, 104}, std::to_string(o.price), 50);
    menu::bindOperation(buy, shop, "saleOffBuy", buy.handle());
    if (o.x > 0) {
      GameObject& tag = uiImage(c, "Best", {200, -260}, {170, 70}, kWhite, "Sprites\\UI\\PanelRed");
      label(tag, "Text", {0, -2}, {160, 64}, "BEST!", 36, palette::kCream, 3);
    }
  }
  // Hidden at first to match the tabs, where only the heroes tab starts lit.
  section.setActive(false);
  return section;
}

GameObject& chestsSection(GameObject& card, engine::ObjectHandle shop) {
  GameObject& section = uiNode(card, "Chests", {0, 90}, {1760, 760});
  // What a chest card shows; `diamonds` picks the colour and icon of its price button. As with the
  // offers, the price is only text here.
  struct ChestLook {
    const char* title;
    int price;
    bool diamonds;
  };
  const std::array<ChestLook, 4> chests = {
      ChestLook{"WOODEN", 10000, false}, ChestLook{"SILVER", 50, true},
      ChestLook{"GOLDEN", 100, true}, ChestLook{"ROYAL", 300, true}};
  for (size_t i = 0; i < chests.size(); ++i) {
    // Numbered from 1, and the number ties the card, its buttons and its sprite together, so
    // reordering the array gives a title another chest's picture and button name.
    const std::string n = std::to_string(i + 1);
    // Centres run -615, -205, 205, 615. Cards are 380 wide on a step of 410, which leaves gaps of
    // 30.
    const float x = -615.f + 410.f * static_cast<float>(i);
    GameObject& c =
        uiImage(section, "ChestCard_" + n, {x, 0}, {380, 600}, kWhite, "Sprites\\UI\\PanelCream");
    label(c, "Title", {-28, -240}, {280, 70}, chests[i].title, 40, palette::kGold, 4);
    uiPicture(c, "Picture", {0, -40}, {250, 250}, "Sprites\\Chest\\Chest" + n);
    GameObject& buy = priceButton(c, "Chest_" + n, chests[i].diamonds, {0, 200}, {300, 100},
                                  std::to_string(chests[i].price), 46);
    menu::bindOperation(buy, shop, "chestBuy", buy.handle());
    GameObject& info =
        iconButton(c, "ChestInfo_" + n, "Sprites\\UI\\ButtonInfo", {142, -248}, {74, 74}, {});
    // The info button passes the buy button, not itself, so both operations receive the same
    // "Chest_1" to "Chest_4" object. That is why the buy button is made first.
    menu::bindOperation(info, shop, "chestInfo", buy.handle());
  }
  section.setActive(false);
  return section;
}

// Preview: 0 card; its 0 the box with 0 frame (0 portrait), 1 title, 2 "not owned" line,
// 3 "owned" line.
GameObject& previewPanel(GameObject& parent) {
  GameObject& panel = modal(parent, "CharacterInfo", 0.55f, false);
  GameObject& card = uiImage(panel, "Card", {0, 0}, {700, 640}, kWhite, "Sprites\\UI\\PanelBlue");
  GameObject& box = uiNode(card, "Box", {0, 0}, {700, 640});
  GameObject& frame = uiImage(box, "Frame", {0, -60}, {340, 340}, kWhite, "Sprites\\UI\\FrameGold");
  uiPicture(frame, "Portrait", {0, 0}, {290, 290}, "Sprites\\Characters\\Archer_1\\Portrait");
  menu::titleRibbon(box, "Sprites\\UI\\RibbonBlue", -300, "HERO");
  // This line and the "Owned" one share the spot at {0, 200}. Only one should be active at a time,
  // and the panel starts with this one showing.
  GameObject& locked = uiNode(box, "NotOwned", {0, 200}, {600, 90});
  uiPicture(locked, "Lock", {-230, 0}, {76, 76}, "Sprites\\UI\\Lock");
  label(locked, "Text", {40, 0}, {500, 80}, "Unlock this hero in the shop", 36, palette::kCream, 3);
  GameObject& have = uiNode(box, "Owned", {0, 200}, {600, 90});
  uiPicture(have, "Check", {-190, 0}, {76, 76}, "Sprites\\UI\\IconCheck");
  label(have, "Text", {40, 0}, {420, 80}, "In your team", 40, palette::kCream, 3);
  have.setActive(false);
  // The handle is the panel's, not the card's, so closing takes the dim layer away along with the
  // card.
  closeButton(card, panel.handle(), {320, -290}, 110, true);
  // On the card rather than the panel, so the dim layer does not scale with it.
  card.addComponent<ui::PopInOnShow>().from = {0.6f, 0.6f};
  panel.setActive(false);
  return panel;
}

// Chest opening: 0 the glow, 1 to 4 the opened chests, 5 the hint; a tap closes it.
GameObject& chestDisplay(GameObject& parent, ui::UIController& ui) {
  GameObject& panel = modal(parent, "ChestAnimation", 0.72f, false);
  GameObject& shine = uiPicture(panel, "Shine", {0, -80}, {760, 760}, "Sprites\\UI\\Shine");
  shine.addComponent<ui::PopInOnShow>().from = {0.2f, 0.2f};
  // The glow is child 0, so counting from 1 makes each chest's child index equal its number. A
  // child inserted before this loop would break that.
  for (int i = 1; i <= 4; ++i) {
    GameObject& look = uiPicture(panel, "Chest" + std::to_string(i), {0, -80}, {400, 400},
                                 "Sprites\\Chest\\Chest" + std::to_string(i) + "_Open");
    auto& stamp = look.addComponent<ui::PopInOnShow>();
    // Starts larger than full size, so the chest shrinks into place while the glow behind it grows
    // from 0.2.
    stamp.from = {1.6f, 1.6f};
    stamp.sound = 1;  // "Coin"
    look.setActive(false);
  }
  label(panel, "Hint", {0, 440}, {900, 70}, "Tap to continue", 40, palette::kCream, 3);
  const engine::ObjectHandle h = panel.handle();
  // The panel itself is the button, so a tap anywhere on the layer closes it.
  auto& tap = panel.addComponent<engine::Button>();
  // Equal colours keep the whole screen from changing tint while it is pressed.
  tap.pressedColor = tap.normalColor;
  // Holds the UI controller by reference, so the controller has to outlive this panel.
  tap.onClick = [&ui, h] { ui.popupScaleOff(h); };
  closeButton(panel, h, {560, -380}, 110, true);
  panel.setActive(false);
  return panel;
}

// A notice card over everything that hides after a while or on a tap.
GameObject& prizeNotice(GameObject& canvas, const char* name, engine::Vec2 pos, engine::Vec2 size,
                        float seconds) {
  // The outer node is what gets shown, hidden and timed; the card inside takes the taps and the
  // pop-in. Callers rely on the card being child 0.
  GameObject& n = uiNode(canvas, name, pos, size);
  GameObject& card = uiImage(n, "Card", {0, 0}, size, {1, 1, 1, 0.97f}, "Sprites\\UI\\NoticeBox");
  card.getComponent<engine::Image>()->raycastTarget = true;
  const engine::ObjectHandle h = n.handle();
  engine::World& w = canvas.world();
  // The notice is looked up by handle at the moment of the tap, so a tap after it is gone does
  // nothing.
  card.addComponent<engine::Button>().onClick = [&w, h] {
    if (GameObject* o = w.get(h)) o->setActive(false);
  };
  n.addComponent<ui::PopupPanel>().hideAfter = seconds;
  card.addComponent<ui::PopInOnShow>().from = {0.3f, 0.3f};
  n.setActive(false);
  return n;
}

// Gem prize: 0 card; its 0 the title, 1 the prize (0 the gem picture, whose 0 is the count).
GameObject& gemNotice(GameObject& canvas) {
  GameObject& n = prizeNotice(canvas, "NoticationChest", {0, 300}, {760, 230}, 3.5f);
  GameObject& card = *n.child(0);
  label(card, "Title", {0, -58}, {700, 60}, "NEW GEMS IN YOUR BAG!", 40, palette::kGold, 4);
  GameObject& prize = uiNode(card, "Prize", {-60, 30}, {400, 130});
  GameObject& gem =
      uiImage(prize, "Gem", {-60, 0}, {128, 128}, kWhite, "Sprites\\Gem\\Gem_Ice_Level1");
  // The count hangs on the gem picture, so its offset is measured from there: 150 from a gem at
  // -60 puts it at x = 90 within the prize node.
  label(gem, "Count", {150, 0}, {180, 90}, "x1", 64, palette::kCream, 5);
  return n;
}

// Gold prize: 0 card; its 0 the row (0 coins, 1 the amount).
GameObject& goldNotice(GameObject& canvas) {
  GameObject& n = prizeNotice(canvas, "NoticationGold", {0, 300}, {760, 200}, 3.5f);
  GameObject& row = uiNode(*n.child(0), "Row", {0, -4}, {700, 160});
  uiPicture(row, "Coins", {-170, 0}, {150, 150}, "Sprites\\UI\\IconGoldPile");
  GameObject& amount = label(row, "Amount", {90, 0}, {380, 110}, "+0", 80, palette::kGold, 6);
  // Left alignment keeps the amount beside the coins whatever its length: the label's left edge is
  // 90 - 190 = -100, and the coins end at -170 + 75 = -95.
  amount.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  return n;
}

// New hero: 0 card; its 0 the name row (0 the name), 1 the ribbon, 2 the button, 3 the
// portraits by hero id.
GameObject& heroNotice(GameObject& canvas, ui::UIController& ui) {
  // Unlike the gem and gold notices, this one is a modal layer without a timer, and its button
  // closes it.
  GameObject& panel = modal(canvas, "NoticationCharacter", 0.6f, false);
  GameObject& card = uiImage(panel, "Card", {0, 50}, {760, 680}, kWhite, "Sprites\\UI\\PanelCream");
  GameObject& nameRow = uiNode(card, "NameRow", {0, 170}, {700, 90});
  label(nameRow, "Name", {0, 0}, {700, 90}, "", 64, palette::kGold, 5);
  menu::titleRibbon(card, "Sprites\\UI\\Ribbon", -330, "NEW HERO!");
  const engine::ObjectHandle h = panel.handle();
  wideButton(card, "Ok", "Sprites\\UI\\ButtonGreen", {0, 270}, {280, 100}, "GREAT!", [&ui, h] {
    ui.buttonMusic();
    ui.popupScaleOff(h);
  });
  GameObject& portraits =
      uiImage(card, "Portraits", {0, -60}, {330, 330}, kWhite, "Sprites\\UI\\FrameGold");
  // The portraits are stacked on one spot, all hidden and named by id, so showing a hero means
  // activating one and keeping the rest inactive.
  for (const HeroName& hero : builtInHeroes()) {
    uiPicture(portraits, hero.id, {0, 0}, {290, 290},
              "Sprites\\Characters\\" + hero.id + "\\Portrait")
        .setActive(false);
  }
  card.addComponent<ui::PopInOnShow>().from = {0.3f, 0.3f};
  panel.setActive(false);
  return panel;
}

// Builds the tab row and the switching between sections. `sections` must hold one section for each
// of the three tabs, in the order of the names below, because the same index is used for both.
GameObject& tabs(GameObject& card, ui::UIController& ui, const std::vector<GameObject*>& sections) {
  GameObject& row = uiNode(card, "Tabs", {0, -360}, {1000, 96});
  const char* names[] = {"HeroesTab", "OffersTab", "ChestsTab"};
  const char* titles[] = {"HEROES", "OFFERS", "CHESTS"};
  std::vector<engine::ObjectHandle> tabHandles, sectionHandles;
  for (GameObject* s : sections) sectionHandles.push_back(s->handle());
  std::vector<GameObject*> made;
  for (size_t i = 0; i < 3; ++i) {
    GameObject& t = uiImage(row, names[i], {-320.f + 320.f * static_cast<float>(i), 0}, {300, 96},
                            kWhite, i == 0 ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff");
    label(t, "Title", {0, -4}, {280, 80}, titles[i], 42, palette::kCream, 4);
    t.addComponent<engine::Button>().pressedScale = 0.95f;
    tabHandles.push_back(t.handle());
    made.push_back(&t);
  }
  engine::World& w = card.world();
  // A second loop, because each handler copies the handle lists and needs them complete. Attached
  // while the tabs were being made, the first tab's copy would hold only itself.
  for (size_t i = 0; i < made.size(); ++i)
    made[i]->getComponent<engine::Button>()->onClick = [&w, &ui, i, tabHandles, sectionHandles] {
      ui.buttonMusic();
      // Every section and tab is set on each press, not just the two that change. Pressing OFFERS
      // (i = 1) shows section 1 and hides 0 and 2, and pressing the lit tab again leaves the same
      // state.
      for (size_t k = 0; k < tabHandles.size(); ++k) {
        if (GameObject* s = w.get(sectionHandles[k])) s->setActive(k == i);
        if (GameObject* t = w.get(tabHandles[k]))
          t->getComponent<engine::Image>()->sprite =
              k == i ? "Sprites\\UI\\TabOn" : "Sprites\\UI\\TabOff";
      }
    };
  return row;
}

}  // namespace

// Finds the controller on the shared controllers object or adds it, so repeated calls give the
// same one whichever builder asks first.
ui::ShopController& shopController(MenuBuild& m) {
  if (auto* shop = m.controllers.getComponent<ui::ShopController>()) return *shop;
  return m.controllers.addComponent<ui::ShopController>();
}

void buildShopPanels(MenuBuild& m) {
  ui::ShopController& shop = shopController(m);
  // Buttons are bound to the object that carries the controller, with the operation given by name.
  const engine::ObjectHandle target = m.controllers.handle();

  GameObject& panel = modal(m.canvas, "ShopPanel", 0.6f, true);
  // 0: the card with its sections.
  GameObject& card = uiImage(panel, "Card", {0, 0}, {1820, 940}, kWhite, "Sprites\\UI\\PanelCream");
  menu::titleRibbon(card, "Sprites\\UI\\Ribbon", -468, "SHOP");
  // Also fills the controller's hero list handle through the last argument.
  GameObject& heroes = heroesSection(card, target, shop.heroList);
  GameObject& offers = offersSection(card, target);
  GameObject& chests = chestsSection(card, target);
  tabs(card, m.ui, {&heroes, &offers, &chests});
  closeButton(card, panel.handle(), {850, -395}, 110, true);
  // The preview and the chest display are children of the shop panel, made after the card, so they
  // go out of sight with the shop.
  GameObject& preview = previewPanel(panel);
  GameObject& display = chestDisplay(panel, m.ui);
  panel.setActive(false);

  shop.shopTransform = panel.handle();
  shop.characterInfoTransform = preview.handle();
  shop.chestAnimation = display.handle();
  // Copies the handle as it stands now, so the info panel has to be built before this function
  // runs.
  shop.inforPanel = m.infoPanel;
  // Notices stand over every panel: a hero bought from the hero list shows one too.
  shop.noticationChest = gemNotice(m.canvas).handle();
  shop.noticationGold = goldNotice(m.canvas).handle();
  shop.noticationCharacter = heroNotice(m.canvas, m.ui).handle();
  // Set only here at the end, so code that needs the shop panel's handle from `m` must run after
  // this function.
  m.shopPanel = panel.handle();
}

}  // namespace screens
