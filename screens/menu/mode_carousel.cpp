// The mode carousel: bird hunt, campaign and survival side by side, the centred one chosen
// by the play button. Two arrows slide the entries one place with an eased tween.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/world.h"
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
constexpr float kSlideSeconds = 0.35f;

struct Entry {
  const char* name;
  const char* art;
  const char* title;
};
constexpr Entry kEntries[] = {{"BirdHunt", "Sprites\\Mode\\BirdHunt", "BIRD HUNT"},
                              {"Campaign", "Sprites\\Mode\\Campaign", "CAMPAIGN"},
                              {"Survival", "Sprites\\Mode\\Survival", "SURVIVAL"}};

// Entries away from the centre stand smaller and paler.
void shapeEntries(engine::GameObject& entries) {
  for (engine::GameObject* e : entries.children()) {
    const float x = e->getComponent<engine::RectTransform>()->anchoredPosition.x;
    const float away = std::min(1.f, std::fabs(x) / kSpacing);
    const float scale = 1 - 0.22f * away;
    e->transform().localScale = {scale, scale, 1};
    const float shade = 1 - 0.35f * away;
    if (auto* art = e->child(1)->getComponent<engine::Image>())
      art->color = {shade, shade, shade, 1};
  }
}

// Slides every entry one place left (`step` -1) or right (+1), unless that leaves no entry
// in the middle or a slide is under way.
void slide(engine::World& w, engine::ObjectHandle entriesHandle, int step) {
  engine::GameObject* entries = w.get(entriesHandle);
  if (!entries || w.tweens().isTweening(entriesHandle)) return;
  const float first = entries->child(0)->getComponent<engine::RectTransform>()->anchoredPosition.x;
  const float from = first;
  const float to = from + static_cast<float>(step) * kSpacing;
  // Entry 0 sits at -spacing .. -3 spacing when centring entry 1 .. 2: keep one in the middle.
  if (to > 0.5f || to < -2 * kSpacing - 0.5f) return;
  if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
  w.tweens().value(entriesHandle, from, to, kSlideSeconds,
                   [&w, entriesHandle](float x) {
                     engine::GameObject* e = w.get(entriesHandle);
                     if (!e) return;
                     for (size_t i = 0; i < e->childCount(); ++i)
                       e->child(i)->getComponent<engine::RectTransform>()->anchoredPosition.x =
                           x + static_cast<float>(i) * kSpacing;
                     shapeEntries(*e);
                   },
                   {.ease = engine::easeByName("easeOutCubic")});
}
}  // namespace

void buildModeCarousel(MenuBuild& m, MenuParts& parts) {
  engine::GameObject& carousel = uiNode(m.canvas, "ModeCarousel", {0, -20}, {1920, 560});
  parts.center = carousel.handle();
  engine::GameObject& viewport = uiNode(carousel, "Viewport", {0, 0}, {1920, 560});
  engine::GameObject& entries = uiNode(viewport, "Entries", {0, 0}, {1920, 560});
  for (size_t i = 0; i < 3; ++i) {
    const Entry& e = kEntries[i];
    engine::GameObject& entry =
        uiNode(entries, e.name, {(static_cast<float>(i) - 1) * kSpacing, 0}, {620, 540});
    // Child 0: the name on its ribbon (the UI controller reorders these texts).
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
  }
  shapeEntries(entries);

  engine::World& w = m.world;
  const engine::ObjectHandle entriesHandle = entries.handle();
  battle::iconButton(carousel, "PreviousMode", "Sprites\\UI\\ButtonBack", {-400, -50}, {116, 116},
                     [&w, entriesHandle] { slide(w, entriesHandle, 1); });
  battle::iconButton(carousel, "NextMode", "Sprites\\UI\\ButtonNext", {400, -50}, {116, 116},
                     [&w, entriesHandle] { slide(w, entriesHandle, -1); });

  const engine::ObjectHandle carouselHandle = carousel.handle();
  const engine::ObjectHandle controllers = m.controllers.handle();
  battle::wideButton(m.canvas, "PlayButton", "Sprites\\UI\\ButtonGreen", {0, 345}, {380, 136},
                     "PLAY", [&w, &ui = m.ui, controllers, carouselHandle] {
                       ui.buttonMusic();
                       engine::sendMessage(w, controllers, "play", carouselHandle);
                     });
}

}  // namespace screens::menu
