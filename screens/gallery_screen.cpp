// Gallery tree: a title bar with page buttons over a canvas grid or a world stage.
#include "screens/gallery_screen.h"

#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/gallery/gallery_controller.h"
#include "screens/palette.h"
#include "screens/ui_build.h"

namespace screens {

namespace {
engine::GameObject& pageButton(engine::GameObject& parent, const char* name, const char* icon,
                               float x, std::function<void()> onClick) {
  // The x is measured from the middle of the bar, so the two buttons sit at equal distances on
  // either side of the title.
  engine::GameObject& b = uiImage(parent, name, {x, 0}, {96, 96}, {1, 1, 1, 1}, icon);
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.9f;
  button.onClick = std::move(onClick);
  // Space and Return turn the page already; a focused arrow would turn it twice.
  button.focusable = false;
  return b;
}
}  // namespace

// Builds two empty containers, Stage in the world and Page on the canvas, and hands them to the
// controller, which fills one or the other on each turn. Everything else here stays put between
// pages.
void buildGalleryScreen(engine::ScreenBuild& build) {
  engine::World& world = build.world();
  engine::GameObject& root = build.root();
  build.preload({"Sprites\\Background\\Sky", "Sprites\\World\\Ground", "Sprites\\UI\\ButtonBack",
                 "Sprites\\UI\\ButtonNext"});

  engine::GameObject& camera = world.create("Camera", &root);
  // Half of 90, so the view is exactly as tall as the sky below.
  camera.addComponent<engine::Camera>().halfHeight = 45;
  engine::GameObject& backdrop = world.create("Backdrop", &root);
  auto& sky = backdrop.addComponent<engine::SpriteRenderer>();
  sky.sprite = "Sprites\\Background\\Sky";
  sky.size = {160, 90};
  sky.setSortingLayer("Background");
  // The rigs stand on a strip of ground.
  for (int i = -2; i <= 1; ++i) {
    engine::GameObject& tile = world.create("Ground", &backdrop);
    // Tile centres fall at x -75, -25, 25 and 75, covering more than the sky's 160 units. Half the
    // tile's height is 6.25, which puts its top edge at -18, where the characters are placed.
    tile.transform().localPosition = {50.f * i + 25.f, -18.f - 6.25f, 0};
    auto& s = tile.addComponent<engine::SpriteRenderer>();
    s.sprite = "Sprites\\World\\Ground";
    // Slightly wider than the step of 50, so neighbours overlap and no seam shows.
    s.size = {50.2f, 12.5f};
  }
  engine::GameObject& stage = world.create("Stage", &root);

  engine::GameObject& canvas = world.create("Canvas", &root);
  canvas.addComponent<engine::Canvas>();
  // Shade, Page and Bar are created from back to front: the shade must lie behind the cells, and
  // the bar over both.
  engine::GameObject& shade = uiStretch(canvas, "Shade");
  shade.addComponent<engine::Image>().color = {0.06f, 0.1f, 0.2f, 0.8f};
  engine::GameObject& page = uiStretch(canvas, "Page");

  engine::GameObject& bar = uiImage(canvas, "Bar", {0, 0}, {0, 96}, {0.05f, 0.09f, 0.18f, 0.9f});
  auto* barRt = bar.getComponent<engine::RectTransform>();
  // Ties the bar to the top edge across the full width; a width of 0 in sizeDelta then means
  // nothing added to the stretch.
  barRt->anchorMin = {0, 0};
  barRt->anchorMax = {1, 0};
  barRt->pivot = {0.5f, 0};
  barRt->sizeDelta = {0, 96};
  engine::GameObject& title =
      uiText(bar, "Title", {0, 0}, {1400, 80}, "Gallery", 46, palette::kCream);
  title.getComponent<engine::Text>()->outlineWidth = 3;

  auto& controller = root.addComponent<GalleryController>();
  // These handles must be in place before start(), which shows the first page through them.
  controller.uiPage = page.handle();
  controller.stage = stage.handle();
  controller.titleText = title.handle();
  controller.shade = shade.handle();
  // The handlers refer to the controller directly; it sits on the same root that holds the
  // buttons.
  pageButton(bar, "Previous", "Sprites\\UI\\ButtonBack", -880,
             [&controller] { controller.previousPage(); });
  pageButton(bar, "Next", "Sprites\\UI\\ButtonNext", 880, [&controller] { controller.nextPage(); });
}

}  // namespace screens
