// Overlay trees for the tutorials: the dark covers, the hole's corners, the hands, the drag's
// dots and the text panel with its button, one set per step, all hidden until shown.
#include "screens/tutorial/tutorial_overlays.h"

#include <string>

#include "engine/object/component_ref.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/tutorial_steps.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_build.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"
#include "ui/ui_controller.h"

namespace screens::tutorial {

namespace {
using engine::GameObject;

constexpr engine::Color kCover{0.02f, 0.04f, 0.10f, ui::TutorialOverlay::kDim};
constexpr int kDots = 6;
// Index k here becomes parts.hands[k], and kCorners below fills parts.corners[k] the same way, so
// reordering either list changes which picture the overlay holds at that index.
const char* const kHands[4] = {"Sprites\\Tutorial\\HandUpLeft", "Sprites\\Tutorial\\HandUpRight",
                               "Sprites\\Tutorial\\HandDownLeft",
                               "Sprites\\Tutorial\\HandDownRight"};
const char* const kCorners[4] = {
    "Sprites\\Tutorial\\CornerTopLeft", "Sprites\\Tutorial\\CornerTopRight",
    "Sprites\\Tutorial\\CornerBottomLeft", "Sprites\\Tutorial\\CornerBottomRight"};

GameObject& image(GameObject& parent, std::string name, const std::string& sprite,
                  engine::Color color = {1, 1, 1, 1}) {
  GameObject& o = uiImage(parent, std::move(name), {0, 0}, {10, 10}, color, sprite);
  o.setActive(false);
  return o;
}

// Builds the object for one step and copies the lesson's texts and callbacks into its
// TutorialOverlay, which keeps handles to the pieces made here. `upgrades` decides which
// tutorial's progress the button advances.
void overlay(GameObject& panel, const Lesson& lesson, engine::ObjectHandle layer, bool upgrades) {
  GameObject& o = uiStretch(panel, "Step_" + std::to_string(lesson.step));
  o.setActive(false);
  // A quiet step still leaves its empty, inactive object behind, because the panel finds a step by
  // child index.
  if (lesson.lesson == ui::TutorialLesson::Quiet) return;
  auto& step = o.addComponent<ui::TutorialOverlay>();
  step.lesson = lesson.lesson;
  step.step = lesson.step;
  step.route = lesson.route;
  step.text = lesson.text;
  step.ready = lesson.ready;
  step.offerButton = lesson.offerButton;
  step.drag = lesson.drag;
  step.area = lesson.area;
  step.layer = layer;
  const int n = lesson.step;

  ui::TutorialOverlay::Parts& p = step.parts;
  // The covers are created first, so they come before the corners, dots, hands and text panel
  // among the siblings.
  for (size_t k = 0; k < 4; ++k) {
    GameObject& c = image(o, "Cover", "", kCover);
    c.getComponent<engine::Image>()->raycastTarget = true;
    p.covers[k] = c.handle();
  }
  for (size_t k = 0; k < 4; ++k) p.corners[k] = image(o, "Corner", kCorners[k]).handle();
  for (int k = 0; k < kDots; ++k)
    p.dots.push_back(image(o, "Dot", "Sprites\\Tutorial\\Dot").handle());
  p.ripple = image(o, "Ripple", "Sprites\\Tutorial\\Ripple").handle();
  for (size_t k = 0; k < 4; ++k) p.hands[k] = image(o, "Hand", kHands[k]).handle();

  GameObject& box = image(o, "Panel", "Sprites\\UI\\NoticeBox", {1, 1, 1, 0.97f});
  p.panel = box.handle();
  // The label needs no hiding of its own: it is a child of the panel, which starts inactive.
  GameObject& label =
      battle::label(box, "Text", {0, 0}, {800, 130}, lesson.text, 44, palette::kCream, 4);
  auto* text = label.getComponent<engine::Text>();
  text->wrap = true;
  text->lineSpacing = 1.1f;
  p.label = label.handle();
  // The button's callback outlives this function, so it holds a reference that is checked on every
  // press instead of a raw pointer. `done` is also looked up at press time, since it is only
  // assigned further down.
  const engine::ComponentRef<ui::TutorialOverlay> self(step);
  GameObject& button =
      battle::wideButton(box, "TutorialNext_" + std::to_string(n), "Sprites\\UI\\ButtonGreen",
                         {0, 0}, {300, 100}, lesson.button, [self] {
                           if (ui::TutorialOverlay* s = self.get())
                             if (s->done) s->done();
                         });
  // wideButton does not go through image(), so the button is hidden here. It has its own switch
  // because the panel can show text without offering a button.
  button.setActive(false);
  p.button = button.handle();
  engine::World& w = o.world();
  // The order matters: `before` runs while the step is still unmarked, then the click sounds, then
  // the step is marked. For step 13 the chest gold is paid first and setTutorial(13) follows. If
  // the button no longer exists, `before` is skipped but the step is still marked.
  step.done = [&w, n, upgrades, before = lesson.before, b = button.handle()] {
    if (engine::GameObject* pressed = w.get(b); pressed && before) before(*pressed);
    if (ui::UIController* u = ui::UIController::instance) u->buttonMusic();
    upgrades ? game::setUpgradesTutorial(n) : game::setTutorial(n);
  };
}

// Makes exactly one child for each number from 0 to steps - 1, whatever the order of `lessons`,
// which keeps child index and step number equal.
GameObject& tutorialObject(GameObject& layer, const char* name, const char* panelName, int steps,
                           const std::vector<Lesson>& lessons, bool upgrades) {
  GameObject& holder = uiStretch(layer, name);
  // Child 0: the panel whose child i is step i's overlay.
  GameObject& panel = uiStretch(holder, panelName);
  for (int i = 0; i < steps; ++i) {
    Lesson quiet;
    quiet.step = i;
    const Lesson* chosen = &quiet;
    // There is no early exit, so the last lesson listed for a step wins. A lesson numbered at or
    // above `steps` matches nothing and is dropped.
    for (const Lesson& l : lessons)
      if (l.step == i) chosen = &l;
    overlay(panel, *chosen, layer.handle(), upgrades);
  }
  return holder;
}
}  // namespace

GameObject& buildTutorialLayer(GameObject& parent, const std::vector<Lesson>& firstPlay,
                               const std::vector<Lesson>& upgrades) {
  GameObject& layer = uiStretch(parent, "Tutorials");
  // The component is added to the holder only after its panel and overlays exist.
  tutorialObject(layer, "Turtorial", "TutorialPanel", ui::Turtorial::kSteps, firstPlay, false)
      .addComponent<ui::Turtorial>();
  if (!upgrades.empty())
    tutorialObject(layer, "TurtorialUpgrades", "TutorialPanel", ui::TurtorialUpgrades::kSteps,
                   upgrades, true)
        .addComponent<ui::TurtorialUpgrades>();
  return layer;
}

void buildMenuTutorials(MenuBuild& m, engine::ObjectHandle notice) {
  GameObject& layer =
      buildTutorialLayer(m.canvas, menuFirstPlayLessons(m.world), menuUpgradesLessons(m.world));
  // Taking the notice's own index puts the tutorials just before it among the canvas's children.
  // The index only means something under the same parent, so with a missing notice, or one placed
  // elsewhere, the layer stays where it was added.
  if (GameObject* n = m.world.get(notice); n && n->parent() == &m.canvas)
    layer.setSiblingIndex(n->siblingIndex());
}

// Call this after the result panels and reward pieces are built: they share sort order 3, so only
// a later place in the tree puts the tutorial above them. The empty upgrades list means no
// TurtorialUpgrades object is made here.
void buildCampaignTutorials(GameObject& root) {
  GameObject& canvas = root.world().create("TutorialCanvas", &root);
  // Over the result panels and reward pieces (3, earlier in the tree), under the covers (4).
  canvas.addComponent<engine::Canvas>().sortOrder = 3;
  buildTutorialLayer(canvas, campaignLessons(root.world()), {});
}

}  // namespace screens::tutorial
