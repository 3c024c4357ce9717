// The mode carousel: bird hunt, campaign and survival side by side on a snapping list that
// the player swipes or steps with two arrows; the play button picks the centred entry.
#include <algorithm>
#include <string>

#include "components/scrolling_horizontal_ui.h"
#include "engine/object/component_ref.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_parts.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/ui_controller.h"

namespace screens::menu {

namespace {
constexpr float kSpacing = 700;
// The centre entry at full size, its neighbours (one spacing away) at 78 %.
constexpr float kShrinkPerEntry = 0.22f;
constexpr float kSmallest = 1 - kShrinkPerEntry;
constexpr float kPaleness = 0.35f;
constexpr int kCampaignEntry = 1;

struct Entry {
  const char* name;
  const char* art;
  const char* title;
};
constexpr Entry kEntries[] = {{"BirdHunt", "Sprites\\Mode\\BirdHunt", "BIRD HUNT"},
                              {"Campaign", "Sprites\\Mode\\Campaign", "CAMPAIGN"},
                              {"Survival", "Sprites\\Mode\\Survival", "SURVIVAL"}};

// Entries the list has shrunk away from the centre are also shaded, so the chosen one stands
// out; runs after the list has set this frame's scales.
class EntryShade : public engine::Component {
 public:
  EntryShade() { useHooks(engine::kHookLateUpdate); }
  void lateUpdate() override {
    for (engine::GameObject* e : gameObject().children()) {
      const float away = std::clamp((1 - e->transform().localScale.x) / kShrinkPerEntry, 0.f, 1.f);
      const float shade = 1 - kPaleness * away;
      if (engine::GameObject* art = e->child(1))
        if (auto* image = art->getComponent<engine::Image>())
          image->color = {shade, shade, shade, 1};
    }
  }
};
}  // namespace

void buildModeCarousel(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& carousel = uiNode(m.canvas, "ModeCarousel", {0, -20}, {1920, 560});
  parts.center = carousel.handle();
  // 0: the viewport that takes the swipes; its child 0 the entries, moved as one.
  engine::GameObject& viewport = uiNode(carousel, "Viewport", {0, 0}, {1920, 560});
  engine::GameObject& entries = uiNode(viewport, "Entries", {0, 0}, {1920, 560});
  for (size_t i = 0; i < 3; ++i) {
    const Entry& e = kEntries[i];
    engine::GameObject& entry =
        uiNode(entries, e.name, {(static_cast<float>(i) - 1) * kSpacing, 0}, {620, 540});
    // Child 0: the name on its ribbon.
    engine::GameObject& name =
        uiImage(entry, "Name", {0, 218}, {560, 122}, {1, 1, 1, 1}, "Sprites\\UI\\Ribbon");
    auto& t = name.addComponent<engine::Text>();
    t.text = e.title;
    t.fontSize = 54;
    t.color = palette::kCream;
    t.outlineWidth = 5;
    t.outlineColor = engine::Color::rgb(0x2a1a0e);
    uiImage(entry, "Art", {0, -50}, {620, 388}, {1, 1, 1, 1}, e.art);
    uiImage(entry, "Frame", {0, -50}, {640, 408}, {1, 1, 1, 1}, "Sprites\\UI\\FrameGold");
    // The campaign opens in the middle; until the list is set up the others stand as it
    // would leave them.
    if (static_cast<int>(i) != kCampaignEntry)
      entry.transform().localScale = {kSmallest, kSmallest, 1};
  }
  engine::GameObject& mark = uiNode(viewport, "Center", {0, 0}, {620, 540});

  auto& list = entries.addComponent<components::ScrollingHorizontalUI>();
  list.yearsScrollingPanel = entries.getComponent<engine::RectTransform>();
  list.yearsCenter = mark.getComponent<engine::RectTransform>();
  list.coefficient = kShrinkPerEntry;
  list.minCoefficient = kSmallest;
  list.starElement = kCampaignEntry;
  entries.addComponent<EntryShade>().lateUpdate();

  const engine::ComponentRef<components::ScrollingHorizontalUI> listRef(list);
  auto step = [listRef](bool next) {
    return [listRef, next] {
      // Optional: the click's sound only.
      if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
      if (components::ScrollingHorizontalUI* l = listRef.get())
        next ? l->YearsScrollUp() : l->YearsScrollDown();
    };
  };
  battle::iconButton(carousel, "PreviousMode", "Sprites\\UI\\ButtonBack", {-400, -50}, {116, 116},
                     step(false));
  battle::iconButton(carousel, "NextMode", "Sprites\\UI\\ButtonNext", {400, -50}, {116, 116},
                     step(true));

  engine::World& w = m.world;
  const engine::ObjectHandle carouselHandle = carousel.handle();
  const engine::ObjectHandle controllers = m.controllers.handle();
  engine::GameObject& play =
      battle::wideButton(m.canvas, "PlayButton", "Sprites\\UI\\ButtonGreen", {0, 345}, {380, 136},
                         "PLAY", [&w, &ui = m.ui, controllers, carouselHandle] {
                           ui.buttonMusic();
                           engine::sendMessage(w, controllers, "play", carouselHandle);
                         });
  play.getComponent<engine::Button>()->focusDefault = true;
}

}  // namespace screens::menu
