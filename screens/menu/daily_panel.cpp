// The daily reward panel: seven day tiles (a highlight on today's, a check on those claimed),
// the gold, diamond and gem notices and the chest that opens on chest days.
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/pop_in_on_show.h"
#include "ui/popup_panel.h"

namespace screens::menu {

namespace {
// Builds the daily reward panel once, with its highlights, check marks and notices already in
// place but hidden, so that showing a result only means switching objects on. The card's children
// are found by position, which makes the build order part of the contract: a piece added in
// between moves all those after it. Pressing a day sends "getDaily" to the controllers object,
// while the bottom bar opens the panel and sends "loadDaily" to the same object. Nothing here
// decides which day is due or what it pays.
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);

// One tile's place, width, pictures and printed amount. The amount is display text only: a press
// passes the tile's handle and no number, so editing it here changes just what the player reads.
struct Day {
  engine::Vec2 at;
  float width;
  const char* tile;
  const char* picture;
  const char* amount;
};
// Tiles stand 40 apart both ways: the first row covers y -300 to 0, the second 40 to 340. The
// seventh is 680 wide, two tiles and their gap, so it runs from x 20 to 700 and ends level with
// the fourth tile above it.
constexpr Day kDays[7] = {
    {{-540, -150}, 320, "Sprites\\UI\\PanelBlue", "Sprites\\UI\\IconGoldPile", "1000"},
    {{-180, -150}, 320, "Sprites\\UI\\PanelBlue", "Sprites\\UI\\IconDiamondPile", "20"},
    {{180, -150}, 320, "Sprites\\UI\\PanelBlue", "Sprites\\UI\\IconGoldPile", "5000"},
    {{540, -150}, 320, "Sprites\\UI\\PanelBlue", "Sprites\\UI\\IconDiamondPile", "20"},
    {{-540, 190}, 320, "Sprites\\UI\\PanelPurple", "Sprites\\Chest\\Chest1", "x1"},
    {{-180, 190}, 320, "Sprites\\UI\\PanelBlue", "Sprites\\UI\\IconDiamondPile", "50"},
    {{360, 190}, 680, "Sprites\\UI\\PanelOrange", "Sprites\\Chest\\Chest2", "x1"},
};
constexpr float kTileHeight = 300;

// Child 0 the highlight, 1 the content, 2 the claimed mark.
void dayTile(engine::GameObject& card, int index, engine::ObjectHandle controllers) {
  const Day& d = kDays[index];
  engine::GameObject& tile = uiImage(card, "Day_" + std::to_string(index + 1), d.at,
                                     {d.width, kTileHeight}, {1, 1, 1, 1}, d.tile);
  auto& button = tile.addComponent<engine::Button>();
  button.pressedScale = 0.95f;
  button.target = controllers;
  button.operation = "getDaily";
  // The receiver gets the tile itself, not a day number. Tile names count from one while index
  // counts from zero, so index 0 is "Day_1".
  button.argument = tile.handle();

  // Being 34 larger than the tile, the frame shows 17 beyond each edge, which still fits in the 40
  // gap to the next tile.
  engine::GameObject& glow = uiImage(tile, "Highlight", {0, 0}, {d.width + 34, kTileHeight + 34},
                                     {1, 1, 1, 1}, "Sprites\\UI\\FrameGold");
  // A child of the highlight, so it shows and hides with it. Its y of 150 is half the tile height,
  // which sets it across the tile's lower edge.
  engine::GameObject& tag =
      uiImage(glow, "Tag", {0, 150}, {200, 64}, {1, 1, 1, 1}, "Sprites\\UI\\ButtonGreen");
  battle::label(tag, "Claim", {0, -3}, {190, 56}, "CLAIM", 34, palette::kCream, 3);
  glow.setActive(false);

  engine::GameObject& content = uiNode(tile, "Content", {0, 0}, {d.width, kTileHeight});
  battle::label(content, "Day", {0, -112}, {d.width - 20, 60}, "DAY " + std::to_string(index + 1),
                40, palette::kCream, 4);
  // Only the double-width last tile has room for the wider picture box; the aspect is kept, so
  // neither box stretches its picture.
  const float pictureWidth = index == 6 ? 240.f : 170.f;
  uiImage(content, "Picture", {0, -2}, {pictureWidth, 150}, {1, 1, 1, 1}, d.picture)
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  battle::label(content, "Amount", {0, 96}, {d.width - 20, 64}, d.amount, 48, palette::kGold, 4);

  // Built after the content so that it lies over it; at 0.7 opacity the day and amount stay
  // visible under the check.
  engine::GameObject& claimed = uiImage(tile, "Claimed", {0, 0}, {d.width, kTileHeight},
                                        {1, 1, 1, 0.7f}, "Sprites\\UI\\PanelDark");
  uiImage(claimed, "Check", {0, 0}, {150, 150}, {1, 1, 1, 1}, "Sprites\\UI\\IconCheck")
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  claimed.setActive(false);
}

// A hidden overlay that pops in, closes on a tap and after `seconds`.
engine::GameObject& popover(engine::GameObject& card, const char* name, engine::Vec2 at,
                            engine::Vec2 size, float seconds) {
  engine::GameObject& o = uiNode(card, name, at, size);
  auto& closer = o.addComponent<engine::Button>();
  engine::World& w = card.world();
  // Holds the overlay's handle and looks it up on each press, so an overlay that no longer exists
  // is simply skipped.
  closer.onClick = [&w, h = o.handle()] {
    if (engine::GameObject* self = w.get(h)) self->setActive(false);
  };
  o.addComponent<ui::PopupPanel>().hideAfter = seconds;
  auto& pop = o.addComponent<ui::PopInOnShow>();
  pop.from = {0.3f, 0.3f};
  pop.seconds = 0.3f;
  o.setActive(false);
  return o;
}

// Notice box 0 / row 0: the picture (0) and the "+N" amount (1).
void amountNotice(engine::GameObject& card, const char* name, const char* icon) {
  engine::GameObject& n = popover(card, name, {0, 250}, {640, 180}, 2.6f);
  engine::GameObject& box =
      uiImage(n, "Box", {0, 0}, {640, 180}, {1, 1, 1, 0.96f}, "Sprites\\UI\\NoticeBox");
  box.getComponent<engine::Image>()->raycastTarget = true;
  engine::GameObject& row = uiNode(box, "Row", {0, 0}, {560, 150});
  uiImage(row, "Icon", {-150, 0}, {170, 128}, {1, 1, 1, 1}, icon)
      .getComponent<engine::Image>()
      ->preserveAspect = true;
  battle::label(row, "Amount", {90, 0}, {300, 120}, "+0", 84, palette::kGold, 6);
}
}  // namespace

// Leaves the panel's handle in parts.dailyPanel. wireMenuButtons copies that handle into the daily
// button's callback, so it has to run after this; with a null handle the press would open nothing.
void buildDailyPanel(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& panel =
      modalPanel(m.canvas, "DailyPanel", {0, 40}, {1560, 940}, "Sprites\\UI\\PanelCream");
  parts.dailyPanel = panel.handle();
  // Relies on modalPanel having made the card the panel's first child; everything below is added
  // to the card, not to the panel.
  engine::GameObject& card = *panel.child(0);
  const engine::ObjectHandle controllers = m.controllers.handle();
  // 0..6: the days.
  for (int day = 0; day < 7; ++day) dayTile(card, day, controllers);
  // 7: title, hint and close.
  engine::GameObject& frame = uiNode(card, "Frame", {0, 0}, {1560, 900});
  // Title, hint and close button share one node so that together they take a single position among
  // the card's children.
  titleRibbon(frame, "Sprites\\UI\\Ribbon", -468, "DAILY REWARD");
  battle::label(frame, "Hint", {0, 388}, {1300, 60}, "Come back every day for a bigger reward!", 38,
                kInk, 0);
  closeButton(frame, panel.handle(), {720, -410});
  // 8, 9: gold and diamond notices.
  amountNotice(card, "GoldNotice", "Sprites\\UI\\IconGoldPile");
  amountNotice(card, "DiamondNotice", "Sprites\\UI\\IconDiamondPile");
  // 10: the opened chest (looks 1..4 by chest kind).
  engine::GameObject& chest = popover(card, "ChestDisplay", {0, -90}, {460, 460}, 3.4f);
  // Takes child 0, which puts chest look k at child k.
  uiImage(chest, "Shine", {0, 0}, {560, 560}, {1, 1, 1, 0.9f}, "Sprites\\UI\\Shine");
  for (int k = 1; k <= 4; ++k) {
    engine::GameObject& look =
        uiImage(chest, "Chest" + std::to_string(k), {0, 0}, {400, 400}, {1, 1, 1, 1},
                "Sprites\\Chest\\Chest" + std::to_string(k) + "_Open");
    look.getComponent<engine::Image>()->preserveAspect = true;
    look.setActive(k <= 2);
  }
  // 11: the gems won: box 0 / prize 1 / picture 0 / count 0.
  engine::GameObject& gems = popover(card, "GemNotice", {0, 250}, {640, 180}, 2.6f);
  engine::GameObject& box =
      uiImage(gems, "Box", {0, 0}, {640, 180}, {1, 1, 1, 0.96f}, "Sprites\\UI\\NoticeBox");
  box.getComponent<engine::Image>()->raycastTarget = true;
  // Comes before the prize so that it glows behind it, and so that the prize is child 1 of the
  // box.
  uiImage(box, "Shine", {-70, 0}, {220, 220}, {1, 1, 1, 0.8f}, "Sprites\\UI\\Shine");
  engine::GameObject& prize = uiNode(box, "Prize", {-70, 0}, {200, 150});
  engine::GameObject& gem =
      uiImage(prize, "Gem", {0, 0}, {128, 128}, {1, 1, 1, 1}, "Sprites\\Gem\\Gem_Ice_Level3");
  // Hangs on the gem, not on the box, so its x of 150 is measured from the gem's centre and it
  // moves with the gem.
  battle::label(gem, "Count", {150, 0}, {180, 110}, "x1", 80, palette::kCream, 6);
}

}  // namespace screens::menu
