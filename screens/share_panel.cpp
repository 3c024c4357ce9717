// The share panel: built on the first share of a screen, over everything but the screen
// covers; child 0 of the panel is the card: 0 ribbon, 1 preview frame (its child 0 the
// picture), 2 subject, 3 text, 4 store button, 5 close button.
#include "screens/share_panel.h"

#include "engine/log.h"
#include "engine/render/image_cache.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/menu/menu_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "services/open_link.h"
#include "ui/ui_controller.h"

namespace screens {

namespace {
// Answers a share request by filling one panel per world with the request's picture, subject and
// text. showSharePanel() looks the canvas up by kSheet and calls buildPanel() when there is none;
// the same fill step follows either way, so a later share overwrites the earlier one. The fill
// step and the store button reach their widgets by child index, so the order of creation in
// buildPanel() must keep matching those indexes.
constexpr const char* kSheet = "ShareSheet";
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);
// Over the panels and tutorials (3), under the covers of a screen change (4).
constexpr int kSortOrder = 3;
constexpr engine::Vec2 kPreview{640, 360};

engine::GameObject& buildPanel(engine::World& world) {
  // The panel is made on the first share and not along with its screen, so its sprites are loaded
  // here, under the owner current at that moment.
  for (const char* sprite :
       {"Sprites\\UI\\PanelCream", "Sprites\\UI\\RibbonBlue", "Sprites\\UI\\FrameGold",
        "Sprites\\UI\\ButtonGreen", "Sprites\\UI\\ButtonRed"})
    engine::images().load(sprite, engine::images().currentOwner());
  engine::GameObject& canvas = world.create(kSheet);
  canvas.addComponent<engine::Canvas>().sortOrder = kSortOrder;
  engine::GameObject& panel =
      menu::modalPanel(canvas, "SharePanel", {0, 20}, {1000, 900}, "Sprites\\UI\\PanelCream");
  engine::GameObject& card = *panel.child(0);
  menu::titleRibbon(card, "Sprites\\UI\\RibbonBlue", -420, "SHARE");
  // 40 added to each side length gives 680 x 400 around the 640 x 360 picture, so 20 units of
  // frame show along every edge.
  engine::GameObject& frame = uiImage(card, "Preview", {0, -120}, kPreview + engine::Vec2{40, 40},
                                      {1, 1, 1, 1}, "Sprites\\UI\\FrameGold");
  uiPicture(frame, "Picture", {0, 0}, kPreview, "");
  uiText(card, "Subject", {0, 100}, {900, 50}, "", 21, kInk);
  battle::label(card, "Text", {0, 165}, {900, 70}, "", 52, palette::kCream, 4);
  // The button callbacks keep a handle, not a reference: it is looked up on each press, and a null
  // result ends the callback instead of reaching a destroyed panel.
  const engine::ObjectHandle handle = panel.handle();
  battle::wideButton(card, "StoreButton", "Sprites\\UI\\ButtonGreen", {-190, 300}, {340, 110},
                     "STORE PAGE", [&world, handle] {
                       if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
                       engine::GameObject* p = world.get(handle);
                       if (!p) return;
                       // Read at the press, so the link is the latest share's subject and not the
                       // empty text the label was built with.
                       auto* subject = p->child(0)->child(2)->getComponent<engine::Text>();
                       Veldra::Services::openLink(subject->text);
                     });
  battle::wideButton(card, "CloseButton", "Sprites\\UI\\ButtonRed", {190, 300}, {340, 110}, "CLOSE",
                     [&world, handle] {
                       if (ui::UIController* ui = ui::UIController::instance) ui->buttonMusic();
                       // Hides the panel but leaves the canvas, which showSharePanel() finds again
                       // by name.
                       if (engine::GameObject* p = world.get(handle)) p->setActive(false);
                     });
  return panel;
}
}  // namespace

engine::GameObject& showSharePanel(engine::World& world, const Veldra::Services::ShareRequest& r) {
  engine::GameObject* canvas = world.find(kSheet);
  engine::GameObject& panel = canvas ? *canvas->child(0) : buildPanel(world);
  engine::GameObject& card = *panel.child(0);
  card.child(1)->child(0)->getComponent<engine::Image>()->sprite = r.thumbnail;
  card.child(2)->getComponent<engine::Text>()->text = r.subject;
  card.child(3)->getComponent<engine::Text>()->text = r.text;
  // Needed on reuse, since Close may have left the panel inactive.
  panel.setActive(true);
  return panel;
}

void installSharePanel() {
  Veldra::Services::setShareSheet([](const Veldra::Services::ShareRequest& r) {
    // showSharePanel() takes the world by reference, so a request without one is logged and
    // dropped before the pointer is followed.
    if (!r.world) {
      engine::logError("SHARE", "a share without a screen to show it on");
      return;
    }
    showSharePanel(*r.world, r);
  });
}

}  // namespace screens
