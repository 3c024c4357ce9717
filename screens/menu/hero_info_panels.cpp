// The hero information panel: the hero on the left, its stats and upgrade boxes or its gem
// view on the right, and over it the gem picker (the bag on two pages, the hero's slots).
#include <string>

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/hero_controller.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/hero_panel_kit.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/pop_in_on_show.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {

using battle::label;
using battle::wideButton;

// Builds the hero information panel and its gem picker, storing in HeroScreenRefs the handles of
// whatever has to change later. The build order matters, because later steps copy handles that
// earlier ones stored: the upgrade boxes take the portraits, the picker takes the gem and stats
// views. Gem presses go through bagOperation to the bag controller, while upgrade presses go by
// name to the controllers object, with the hero controller as the fallback. Opening or closing the
// picker swaps the stats and the gem view through PickerViews, so no button has to do it.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);
constexpr engine::Color kGain = engine::Color::rgb(0x5fd35b);
constexpr int kHeroes = 10;
constexpr int kUpgradeEffects = 3;
// The picker has two pages of this size, so cell and count indices run from 0 to 23 and both
// arrays in refs need room for 24.
constexpr int kCellsPerPage = 12;

// While the picker is open the panel's right side shows the gem view instead of the stats.
class PickerViews : public engine::Component {
 public:
  // Both have to be set before the picker is next opened; a null handle would leave its view as it
  // was.
  engine::ObjectHandle gemView, statsView;
  // Tied to the picker's own active state, so whatever opens or closes it, the swap follows.
  void onEnable() override { swap(true); }
  void onDisable() override { swap(false); }

 private:
  // The two views always get opposite states, and each is looked up separately, so one missing
  // view does not stop the other from switching.
  void swap(bool picking) {
    if (engine::GameObject* g = world().get(gemView)) g->setActive(picking);
    if (engine::GameObject* s = world().get(statsView)) s->setActive(!picking);
  }
};

engine::GameObject& inkText(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& text, float fontSize) {
  return uiText(parent, std::move(name), pos, size, text, fontSize, kInk);
}

// Fills the left column and the matching refs. It must run before upgradeBox, which takes
// refs.portraits by value.
void heroColumn(engine::GameObject& card, heroes::HeroScreenRefs& refs) {
  engine::GameObject& col = uiNode(card, "Hero", {-560, 10}, {440, 860});
  // Behind the portrait: each upgrade flashes one of these.
  engine::GameObject& effects = uiNode(col, "UpgradeEffects", {0, -190}, {480, 480});
  for (int i = 0; i < kUpgradeEffects; ++i) {
    engine::GameObject& e = uiPicture(effects, "Shine", {0, 0}, {480, 480}, "Sprites\\UI\\Shine");
    e.addComponent<ui::PopInOnShow>().from = {0.3f, 0.3f};
    e.setActive(false);
    // Appended, where the other refs are assigned, so building again into the same refs would keep
    // the old handles in front of the new ones.
    refs.upgradeEffects.push_back(e.handle());
  }
  uiImage(col, "PortraitFrame", {0, -190}, {330, 330}, kWhite, "Sprites\\UI\\PanelBlue");
  engine::GameObject& portraits = uiNode(col, "Portraits", {0, -190}, {300, 300});
  // All portraits are made at once and hidden, each named by its hero id, "Archer_1" to
  // "Archer_10". The refs keep only their parent, so showing a hero means picking out one of its
  // children.
  for (int i = 1; i <= kHeroes; ++i) {
    const std::string id = "Archer_" + std::to_string(i);
    uiPicture(portraits, id, {0, 0}, {300, 300}, "Sprites\\Characters\\" + id + "\\Portrait")
        .setActive(false);
  }
  refs.portraits = portraits.handle();
  refs.nameLabel = label(col, "Name", {0, 20}, {420, 80}, "", 60, palette::kCream, 5).handle();
  inkText(col, "LevelCaption", {0, 80}, {300, 40}, "LEVEL", 30);
  refs.levelLabel = inkText(col, "Level", {0, 122}, {300, 60}, "1/10", 50).handle();
  for (int k = 0; k < 3; ++k)
    refs.skillIcons[static_cast<size_t>(k)] =
        uiPicture(col, "Skill" + std::to_string(k), {-120.f + 120.f * static_cast<float>(k), 220},
                  {104, 104}, "Sprites\\Skill\\SkillLock")
            .handle();
  engine::GameObject& gems =
      wideButton(col, "GemButton", "Sprites\\UI\\ButtonPurple", {0, 330}, {320, 100}, "JEWELS", {});
  // Set after the button is made because the callback needs the button's own handle. The bag
  // controller is looked up on the press, so it need not exist yet.
  gems.getComponent<engine::Button>()->onClick = [h = gems.handle()] {
    bagOperation("sellectSwitch", h);
  };
}

// Hands its two changing texts back through value and gain; the icon and caption stay as built.
engine::GameObject& statRow(engine::GameObject& view, const char* name, float y, const char* icon,
                            const char* caption, engine::ObjectHandle& value,
                            engine::ObjectHandle& gain) {
  engine::GameObject& row =
      uiImage(view, name, {0, y}, {1040, 130}, {1, 1, 1, 0.9f}, "Sprites\\UI\\PanelGray");
  uiPicture(row, "Icon", {-440, 0}, {96, 96}, icon);
  engine::GameObject& c = inkText(row, "Caption", {-220, 0}, {300, 70}, caption, 40);
  // The 300 wide caption box is centred at -220, so left-aligned text starts at -370, just clear
  // of the icon, which ends at -392.
  c.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  value = inkText(row, "Value", {140, 0}, {240, 90}, "0", 64).handle();
  gain = label(row, "Gain", {360, 0}, {200, 80}, "+0", 46, kGain, 4).handle();
  return row;
}

/// A level or tier box: its title, price with coin, ready marker and button.
void upgradeBox(const HeroPanelLinks& links, engine::GameObject& view, const char* name, float x,
                const char* title, const char* button, const char* op,
                engine::ObjectHandle portraits, engine::ObjectHandle& price,
                engine::ObjectHandle& coin, engine::ObjectHandle& ready,
                engine::ObjectHandle& pressable) {
  // The sign of x also picks the colour: the left box is blue, and one at zero or to the right is
  // purple. At 500 wide, centres of -265 and 265 leave 30 between the boxes.
  engine::GameObject& box = uiImage(view, name, {x, 170}, {500, 390}, kWhite,
                                    x < 0 ? "Sprites\\UI\\PanelBlue" : "Sprites\\UI\\PanelPurple");
  label(box, "Title", {0, -135}, {440, 70}, title, 46, palette::kCream, 4);
  coin = uiPicture(box, "Coin", {-170, -30}, {70, 70}, "Sprites\\UI\\IconGold").handle();
  price = label(box, "Price", {20, -32}, {360, 80}, "", 52, palette::kGold, 5).handle();
  ready = uiPicture(box, "Ready", {206, -150}, {76, 76}, "Sprites\\UI\\ReadyMarker").handle();
  engine::GameObject& b =
      wideButton(box, button, "Sprites\\UI\\ButtonGreen", {0, 105}, {320, 104}, "UPGRADE", {});
  pressable = b.handle();
  // The shop passes the shown portrait on; without a shop the press goes straight to the roster.
  const bool level = std::string(op) == "levelUp";
  // The callback below runs only if no receiver took the message. It captures a copy of links, so
  // it does not depend on the caller's object outliving the build. Any op other than "levelUp"
  // counts as a tier upgrade here.
  bindByName(b, links.controllers, op, portraits, [links, level] {
    heroes::HeroController* c = links.heroes.get();
    if (!c) return;
    // The hero is asked for at the time of the press, so the upgrade goes to the one on show then;
    // an empty id ends the press with nothing changed.
    const std::string shown = c->shownHero();
    if (shown.empty()) return;
    if (level)
      c->levelUp(shown);
    else
      c->tierUp(shown);
  });
}

void gemView(engine::GameObject& card, heroes::HeroScreenRefs& refs) {
  engine::GameObject& view = uiNode(card, "GemView", {230, 20}, {1100, 820});
  refs.gemView = view.handle();
  inkText(view, "Title", {10, -330}, {440, 60}, "JEWELS SET", 42);
  for (int k = 0; k < 9; ++k) {
    // Slots fill row by row: k = 5 gives column 2 and row 1, so x is 150 and y is -40. Both k % 3
    // and k / 3 are whole-number results, taken before the conversion to float.
    const float x = 10.f + 140.f * static_cast<float>(k % 3 - 1);
    const float y = -40.f + 140.f * static_cast<float>(k / 3 - 1);
    refs.gemSlots[static_cast<size_t>(k)] = uiPicture(view, "Slot" + std::to_string(k), {x, y},
                                                      {124, 124}, "Sprites\\GemCircle\\Circle")
                                                .handle();
  }
  inkText(view, "Hint", {10, 200}, {460, 90}, "Three equal jewels\nmake one skill.", 30);
  // Badge centres fall at y -270, -15 and 240; each is 240 high, which leaves 15 between them.
  for (int k = 0; k < 3; ++k) {
    engine::GameObject& badge =
        uiImage(view, "Badge" + std::to_string(k), {385, -270.f + 255.f * static_cast<float>(k)},
                {330, 240}, {1, 1, 1, 0.95f}, "Sprites\\UI\\PanelOrange");
    refs.skillBadges[static_cast<size_t>(k)] = badge.handle();
    refs.badgeIcons[static_cast<size_t>(k)] =
        uiPicture(badge, "Icon", {0, -62}, {92, 92}, "Sprites\\Skill\\SkillUnlock").handle();
    engine::GameObject& t = inkText(badge, "Text", {0, 48}, {316, 130}, "", 28);
    t.getComponent<engine::Text>()->lineSpacing = 0.95f;
    refs.badgeTexts[static_cast<size_t>(k)] = t.handle();
    badge.setActive(false);
  }
  // The stats are what the panel shows first; PickerViews turns this view on when the picker
  // opens.
  view.setActive(false);
}

// Needs refs.gemView and refs.statsView already filled in, as it copies both into PickerViews.
void gemPicker(const HeroPanelLinks& links, engine::GameObject& panel,
               heroes::HeroScreenRefs& refs) {
  // Added to the panel after the card, so it lies over it. It spans x -805 to -15, covering the
  // hero column but leaving the gem grid, which starts at x 38, in view while gems are chosen.
  engine::GameObject& picker =
      uiImage(panel, "GemPicker", {-410, 60}, {790, 820}, kWhite, "Sprites\\UI\\PanelBlue");
  picker.getComponent<engine::Image>()->raycastTarget = true;
  auto& views = picker.addComponent<PickerViews>();
  views.gemView = refs.gemView;
  views.statsView = refs.statsView;
  refs.gemPicker = picker.handle();
  label(picker, "Title", {0, -358}, {560, 70}, "JEWEL BAG", 50, palette::kCream, 5);
  closeButton(picker, picker.handle(), {345, -355}, 110);

  // Each page: 12 cells, then their 12 counts.
  engine::GameObject& pages = uiNode(picker, "Pages", {0, -100}, {720, 520});
  // Four columns by three rows about the centre: cell 7 is column 3, row 1, and so lands at x
  // 262.5, y 0.
  auto cellAt = [](int c) {
    return engine::Vec2{175.f * (static_cast<float>(c % 4) - 1.5f),
                        165.f * static_cast<float>(c / 4 - 1)};
  };
  // The frames belong to neither page, so one set serves both and stays put when the page turns.
  engine::GameObject& frames = uiNode(pages, "Frames", {0, 0}, {720, 520});
  for (int c = 0; c < kCellsPerPage; ++c)
    uiImage(frames, "Frame", cellAt(c), {150, 150}, {1, 1, 1, 0.55f}, "Sprites\\UI\\PanelDark");
  engine::GameObject* page[2];
  for (int p = 0; p < 2; ++p) {
    page[p] = &uiNode(pages, "Page" + std::to_string(p + 1), {0, 0}, {720, 520});
    for (int c = 0; c < kCellsPerPage; ++c) {
      // Starts at zero size and without a picture, leaving just the frame to be seen until the
      // cell is filled. The name is the index across both pages, so the second page begins at
      // "12".
      engine::GameObject& cell =
          uiImage(*page[p], std::to_string(p * kCellsPerPage + c), cellAt(c), {0, 0}, kWhite);
      auto& b = cell.addComponent<engine::Button>();
      b.pressedScale = 0.9f;
      b.onClick = [h = cell.handle()] { bagOperation("switchAddGem", h); };
      refs.bagCells[static_cast<size_t>(p * kCellsPerPage + c)] = cell.handle();
    }
    // A separate loop keeps the counts behind all the cells in child order: the count for cell c
    // is child 12 + c of its page, and is drawn over the gem.
    for (int c = 0; c < kCellsPerPage; ++c) {
      engine::GameObject& count = label(*page[p], "Count", cellAt(c) + engine::Vec2{28, 52},
                                        {110, 44}, "", 32, palette::kCream, 3);
      count.getComponent<engine::Text>()->alignment = engine::TextAlign::Right;
      refs.bagCounts[static_cast<size_t>(p * kCellsPerPage + c)] = count.handle();
    }
  }
  // Matches the "1/2" that the page label starts with.
  page[1]->setActive(false);
  engine::GameObject& pageLabel =
      label(picker, "Page", {0, 190}, {160, 60}, "1/2", 40, palette::kCream, 4);
  const engine::ObjectHandle first = page[0]->handle(), second = page[1]->handle(),
                             pageText = pageLabel.handle();
  // Makes the callback for one fixed page, not for a step forward or back, so pressing the arrow
  // for the page already shown changes nothing. Page states and label are set together to keep
  // them in agreement.
  auto turnTo = [links, first, second, pageText](int p) {
    return [links, first, second, pageText, p] {
      engine::World& w = *links.world;
      if (ui::UIController* u = links.ui.get()) u->buttonMusic();
      if (engine::GameObject* o = w.get(first)) o->setActive(p == 0);
      if (engine::GameObject* o = w.get(second)) o->setActive(p == 1);
      if (engine::GameObject* o = w.get(pageText))
        o->getComponent<engine::Text>()->text = p == 0 ? "1/2" : "2/2";
    };
  };
  battle::iconButton(picker, "PagePrev", "Sprites\\UI\\ButtonBack", {-280, 190}, {96, 96},
                     turnTo(0));
  battle::iconButton(picker, "PageNext", "Sprites\\UI\\ButtonNext", {280, 190}, {96, 96},
                     turnTo(1));

  label(picker, "SlotsCaption", {0, 258}, {740, 50}, "Tap a set on the hero to take it off", 30,
        palette::kCream, 3);
  engine::GameObject& slots = uiNode(picker, "Slots", {0, 322}, {740, 90});
  for (int k = 0; k < 9; ++k) {
    // Nine slots 80 apart, from x -320 to 320. At 76 wide they reach 358 on either side, within
    // the 740 wide row.
    engine::GameObject& slot =
        uiPicture(slots, std::to_string(k), {80.f * static_cast<float>(k - 4), 0}, {76, 76},
                  "Sprites\\GemCircle\\CircleLock");
    auto& b = slot.addComponent<engine::Button>();
    b.pressedScale = 0.9f;
    b.onClick = [h = slot.handle()] { bagOperation("switchRemoveGem", h); };
    refs.pickerSlots[static_cast<size_t>(k)] = slot.handle();
  }
  // Hidden last, once its contents and the view handles are in place, so the first opening finds
  // everything ready.
  picker.setActive(false);
}

}  // namespace

void buildInfoPanel(MenuBuild& m, const HeroPanelLinks& links, heroes::HeroScreenRefs& refs) {
  engine::GameObject& panel = modal(m.canvas, "InfoPanel", 0.7f);
  // The same handle goes into refs and into m, and the two must keep naming the same panel.
  refs.infoPanel = panel.handle();
  m.infoPanel = panel.handle();
  engine::GameObject& card =
      uiImage(panel, "Card", {0, 30}, {1660, 920}, kWhite, "Sprites\\UI\\PanelCream");
  card.getComponent<engine::Image>()->raycastTarget = true;
  ribbon(card, {0, -455}, 600, "HERO");
  closeButton(card, panel.handle(), {790, -420}, 110);
  heroColumn(card, refs);

  // Has the position and size that gemView uses, so when the two are swapped one takes exactly the
  // other's place.
  engine::GameObject& stats = uiNode(card, "Stats", {230, 20}, {1100, 820});
  refs.statsView = stats.handle();
  statRow(stats, "Damage", -310, "Sprites\\UI\\IconSword", "DAMAGE", refs.damageLabel,
          refs.damageGain);
  statRow(stats, "Blood", -160, "Sprites\\UI\\IconHeart", "HP", refs.bloodLabel, refs.bloodGain);
  upgradeBox(links, stats, "LevelBox", -265, "LEVEL UP", "LevelUpButton", "levelUp", refs.portraits,
             refs.levelPrice, refs.levelCoin, refs.levelReady, refs.levelButton);
  upgradeBox(links, stats, "TierBox", 265, "TIER UP", "TierUpButton", "tierUp", refs.portraits,
             refs.tierPrice, refs.tierCoin, refs.tierReady, refs.tierButton);
  gemView(card, refs);
  // Comes last because it reads the handles of both views and has to lie above the card.
  gemPicker(links, panel, refs);
}

}  // namespace screens::menu
