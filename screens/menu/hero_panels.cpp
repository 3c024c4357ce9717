// The hero list: a row of hero cards in roster order, one centred at a time. Card children:
// 0 portrait, 1 name bar (child 0 the name), 2 price box (2/0 gold, 2/1 diamonds, each with
// its label at child 0), 3 select area (child 0 the chosen marker), 4 skill icons, 5 lock
// (5/1 the padlock that opens when the hero is bought), 6 level, 7 info button.
#include "screens/menu/hero_panels.h"

#include <algorithm>
#include <string>

#include "components/scrolling_horizontal_ui.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/hero_controller.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/hero_panel_kit.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/chain_lock.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {

using battle::iconButton;
using battle::label;
using battle::wideButton;

// Builds the hero list, then has the information panel built, both putting the handles of their
// parts into one HeroScreenRefs that goes to the hero controller at the end. Each card comes from
// heroCard, whose children must be added in a fixed order because their indices are relied on. The
// buy and info presses call operations by name on the controllers object, while choosing a hero
// goes through bagOperation. Presses run long after the build, so they hold handles, component
// refs and copied ids instead of references to what was built.
constexpr int kHeroes = 10;
constexpr float kCardStep = 350;
constexpr engine::Vec2 kCardSize{320, 590};

engine::GameObject& priceButton(engine::GameObject& box, const char* name, const char* sprite,
                                const char* icon, float y) {
  engine::GameObject& b = uiImage(box, name, {0, y}, {270, 78}, {1, 1, 1, 1}, sprite);
  b.addComponent<engine::Button>().pressedScale = 0.93f;
  // Added before the icon so that it is child 0, which heroCard takes as the price label.
  label(b, "Price", {24, -3}, {190, 70}, "0", 38, palette::kCream);
  uiImage(b, "Icon", {-95, -2}, {58, 58}, {1, 1, 1, 1}, icon)
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  return b;
}

// `id` names the card, picks the portrait's folder, serves as the first name text and is what the
// info fallback passes on. The parts are added in index order, so a new child belongs at the end;
// putting one earlier shifts the index of those after it.
heroes::HeroCardRefs heroCard(const menu::HeroPanelLinks& links, engine::GameObject& list,
                              const std::string& id, float x) {
  constexpr engine::Color kWhite{1, 1, 1, 1};
  heroes::HeroCardRefs refs;
  engine::GameObject& card = uiImage(list, id, {x, 0}, kCardSize, kWhite, "Sprites\\UI\\PanelGray");
  refs.card = card.handle();
  // 0
  uiImage(card, "Portrait", {0, -118}, {200, 280}, kWhite, "Sprites\\Characters\\" + id + "\\Card")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  // 1
  engine::GameObject& nameBar = uiNode(card, "NameBar", {0, 50}, {300, 60});
  refs.nameLabel = label(nameBar, "Name", {0, 0}, {300, 60}, id, 42, palette::kCream).handle();
  // 2: gold and diamond prices, each a button the shop answers.
  engine::GameObject& prices = uiNode(card, "PriceBox", {0, 203}, {300, 170});
  engine::GameObject& gold =
      priceButton(prices, "BuyGold", "Sprites\\UI\\ButtonGreen", "Sprites\\UI\\IconGold", -42);
  engine::GameObject& ruby =
      priceButton(prices, "BuyRuby", "Sprites\\UI\\ButtonBlue", "Sprites\\UI\\IconDiamond", 42);
  // Both prices pass the card, not the button, and give no fallback, so a press that nothing
  // answers does nothing.
  menu::bindByName(gold, links.controllers, "buyCharacterGold", card.handle());
  menu::bindByName(ruby, links.controllers, "buyCharacterRuby", card.handle());
  refs.priceBox = prices.handle();
  refs.goldPrice = gold.handle();
  refs.goldLabel = gold.child(0)->handle();
  refs.diamondPrice = ruby.handle();
  refs.diamondLabel = ruby.child(0)->handle();
  // 3: pressing the hero chooses it.
  engine::GameObject& select = uiImage(card, "Select", {0, -75}, {320, 380}, {1, 1, 1, 0});
  // The picture has alpha 0, so only this flag makes the area take presses. It spans y -265 to 115
  // and ends just short of the price box, which starts at 118.
  select.getComponent<engine::Image>()->raycastTarget = true;
  select.addComponent<engine::Button>().onClick = [h = card.handle()] {
    menu::bagOperation("sellectHero", h);
  };
  refs.selectArea = select.handle();
  refs.chosenMarker =
      uiImage(select, "ChosenMarker", {118, -150}, {84, 84}, kWhite, "Sprites\\UI\\SelectMarker")
          .handle();
  // 4
  engine::GameObject& skills = uiNode(card, "Skills", {0, 150}, {300, 90});
  refs.skillRow = skills.handle();
  // The icons are centred at x -96, 0 and 96; at 84 wide they leave 12 between neighbours.
  for (int k = 0; k < 3; ++k)
    refs.skillIcons[static_cast<size_t>(k)] =
        uiImage(skills, "Skill" + std::to_string(k), {-96.f + 96.f * static_cast<float>(k), 0},
                {84, 84}, kWhite, "Sprites\\Skill\\SkillLock")
            .handle();
  // 5
  // 5/0 shades the portrait, 5/1 is the chained padlock that plays "unlock" when bought.
  engine::GameObject& lock = uiNode(card, "Lock", {0, -118}, {260, 300});
  uiImage(lock, "Shade", {0, 0}, {250, 290}, {0, 0, 0, 0.25f}, "Sprites\\UI\\PanelDark");
  engine::GameObject& chains = uiNode(lock, "Chained", {0, 0}, {260, 300});
  chains.addComponent<ui::ChainLock>();
  uiImage(chains, "Chains", {0, 0}, {250, 290}, {1, 1, 1, 0.95f}, "Sprites\\UI\\Chains");
  uiImage(chains, "Padlock", {0, 10}, {120, 120}, kWhite, "Sprites\\UI\\Lock");
  refs.lock = lock.handle();
  // 6
  engine::GameObject& level =
      uiImage(card, "LevelBox", {-92, -252}, {116, 60}, {1, 1, 1, 0.92f}, "Sprites\\UI\\PanelDark");
  label(level, "Caption", {-28, 0}, {50, 50}, "LV", 24, palette::kGold, 3);
  refs.levelLabel = label(level, "Level", {20, -1}, {60, 56}, "1", 36, palette::kCream, 3).handle();
  // 7: owned heroes open their information panel, through the shop when there is one.
  engine::GameObject& info =
      wideButton(card, "InfoButton", "Sprites\\UI\\ButtonOrange", {0, 232}, {220, 76}, "INFO", {});
  // The fallback looks up the hero controller when pressed and does nothing if it is gone. `id` is
  // captured by value because the parameter refers to a temporary string made in the caller's
  // loop.
  menu::bindByName(info, links.controllers, "loadInforArcher", card.handle(), [links, id] {
    if (heroes::HeroController* c = links.heroes.get()) c->loadHeroInfoUI(id);
  });
  refs.infoButton = info.handle();
  return refs;
}

void buildHeroList(MenuBuild& m, const menu::HeroPanelLinks& links, heroes::HeroScreenRefs& refs) {
  engine::GameObject& panel = menu::modal(m.canvas, "HeroPanel", 0.7f);
  // Two readers need this handle: the hero controller through `refs`, and the menu's own buttons
  // through `m`.
  refs.heroPanel = panel.handle();
  m.heroPanel = panel.handle();

  // The list is the panel's grandchild: its scroller opens it on the chosen hero.
  engine::GameObject& view = uiNode(panel, "Viewport", {0, 60}, {1920, 620});
  engine::GameObject& list = uiNode(view, "List", {0, 0}, {kCardStep * kHeroes, 600});
  // One card in size and a sibling of the list, not part of it, so it does not move along with the
  // cards.
  engine::GameObject& center = uiNode(view, "Center", {0, 0}, {kCardSize.x, kCardSize.y});
  // On "List", whose grandparent is the panel: it opens on the chosen hero.
  auto& row = list.addComponent<components::ScrollingHorizontalUI>();
  row.yearsScrollingPanel = list.getComponent<engine::RectTransform>();
  row.yearsCenter = center.getComponent<engine::RectTransform>();
  row.coefficient = 0.12f;
  row.minCoefficient = 0.8f;
  // Centres the row on 0: card 0 lands at (0 - 4.5) * 350 = -1575 and card 9 at 1575. Dividing by
  // 2.f keeps the half step that integer division would drop.
  for (int i = 0; i < kHeroes; ++i) {
    const float x = (static_cast<float>(i) - (kHeroes - 1) / 2.f) * kCardStep;
    // Ids count from 1 but refs.cards from 0, so refs.cards[0] is Archer_1.
    refs.cards.push_back(heroCard(links, list, "Archer_" + std::to_string(i + 1), x));
  }

  menu::ribbon(panel, {0, -440}, 620, "HEROES");
  menu::closeButton(panel, panel.handle(), {870, -330}, 110);
  // A ref instead of a pointer, so an arrow pressed once the row is gone gets null and skips the
  // scroll.
  const engine::ComponentRef<components::ScrollingHorizontalUI> rowRef(row);
  iconButton(panel, "ScrollLeft", "Sprites\\UI\\ButtonBack", {-870, 60}, {120, 120},
             [links, rowRef] {
               if (ui::UIController* u = links.ui.get()) u->buttonMusic();
               if (auto* r = rowRef.get()) r->YearsScrollDown();
             });
  iconButton(panel, "ScrollRight", "Sprites\\UI\\ButtonNext", {870, 60}, {120, 120},
             [links, rowRef] {
               if (ui::UIController* u = links.ui.get()) u->buttonMusic();
               if (auto* r = rowRef.get()) r->YearsScrollUp();
             });
}

}  // namespace

void buildHeroPanels(MenuBuild& m, heroes::HeroController& heroes) {
  const menu::HeroPanelLinks links{&m.world, &m.ui, &heroes, m.controllers.handle()};
  heroes::HeroScreenRefs refs;
  // The list goes first: panels draw in build order, so the information panel comes out over it.
  buildHeroList(m, links, refs);
  menu::buildInfoPanel(m, links, refs);
  // Handed over only when both builders have filled it; `refs` is moved from here and must not be
  // read afterwards.
  heroes.setScreen(std::move(refs));
}

}  // namespace screens
