// Crate carousel: viewport, centre mark, cards and arrows over a ScrollingHorizontalUI.
#include "screens/sandbox/sandbox_carousel.h"

#include <string>

#include "components/scrolling_horizontal_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/palette.h"
#include "screens/sandbox/sandbox_controller.h"
#include "screens/ui_build.h"

namespace screens {

namespace {
// Builds a strip of crate cards, one for each entry in the table of drop counts, inside a viewport
// with a fixed centre mark, plus a button at either side. The list component on the viewport gets
// the strip and the mark as rect transforms. The side buttons reach it by handle and operation
// name, while a click on a card goes straight to the controller with that card's count.
constexpr int kDrops[] = {1, 3, 6, 10, 15};
constexpr float kSpacing = 220;
constexpr engine::Vec2 kCard{180, 200};

// The button keeps the list's handle and an operation name rather than a callback, so `op` has to
// match a name that the list component answers to.
engine::GameObject& arrow(engine::GameObject& parent, const char* name, const char* sprite, float x,
                          components::ScrollingHorizontalUI& list, const char* op) {
  engine::GameObject& b = uiImage(parent, name, {x, 0}, {96, 96}, {1, 1, 1, 1}, sprite);
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.9f;
  button.target = list.gameObject().handle();
  button.operation = op;
  return b;
}
}  // namespace

void buildCrateCarousel(engine::GameObject& canvas, SandboxController& controller) {
  // Under the title, clear of the facilities card and the sound panel.
  engine::GameObject& area = uiNode(canvas, "Carousel", {0, 0}, {900, 240});
  auto* areaRt = area.getComponent<engine::RectTransform>();
  areaRt->anchorMin = areaRt->anchorMax = {0.5f, 0};
  areaRt->anchoredPosition = {-60, 300};

  engine::GameObject& viewport = uiNode(area, "CrateList", {0, 0}, {700, 240});
  engine::GameObject& cards = uiStretch(viewport, "Cards");
  // The mark is a sibling of Cards, not a child, so moving the strip leaves it in place. It is as
  // wide as one card.
  engine::GameObject& mark = uiNode(viewport, "Center", {0, 0}, {kCard.x, 240});
  auto& list = viewport.addComponent<components::ScrollingHorizontalUI>();
  list.yearsScrollingPanel = cards.getComponent<engine::RectTransform>();
  list.yearsCenter = mark.getComponent<engine::RectTransform>();
  list.coefficient = 0.2f;
  list.minCoefficient = 0.6f;
  list.starElement = 2;

  for (int i = 0; i < static_cast<int>(std::size(kDrops)); ++i) {
    const int n = kDrops[i];
    engine::GameObject& card = uiImage(cards, "Drop_" + std::to_string(n), {kSpacing * i, 0}, kCard,
                                       {1, 1, 1, 1}, "Sprites\\UI\\PanelCream");
    auto& button = card.addComponent<engine::Button>();
    button.pressedScale = 0.94f;
    // `n` is copied because it ends with this loop pass; the controller is held by reference and
    // must outlive the card.
    button.onClick = [&controller, n] { controller.dropCrates(n); };
    uiImage(card, "Crate", {0, -26}, {96, 96}, {1, 1, 1, 1}, "Sprites\\World\\Box")
        .getComponent<engine::Image>()
        ->preserveAspect = true;
    // With y growing downwards the crate picture covers -74 to 22 and the ribbon 30 to 86, leaving
    // 8 units between them.
    engine::GameObject& ribbon =
        uiImage(card, "Ribbon", {0, 58}, {170, 56}, {1, 1, 1, 1}, "Sprites\\UI\\Ribbon");
    uiText(ribbon, "Label", {0, -3}, {160, 50}, "DROP " + std::to_string(n), 30, palette::kCream)
        .getComponent<engine::Text>()
        ->outlineWidth = 3;
  }
  arrow(area, "Previous", "Sprites\\UI\\ButtonBack", -410, list, "YearsScrollDown");
  arrow(area, "Next", "Sprites\\UI\\ButtonNext", 410, list, "YearsScrollUp");
}

}  // namespace screens
