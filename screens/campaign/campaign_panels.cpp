// Panel trees. Result panels: child 0 is the card; its child 0 the gold row (child 0 the
// "+ N" label), its child 1 the double-gold button. Pause panel: child 1 holds the music,
// effects, reduced-motion and larger-text toggles, each with its "off" mark at child 0.
#include "screens/campaign/campaign_panels.h"

#include <functional>
#include <string>

#include "campaign/star_fx_controller.h"
#include "components/tween_alpha_to.h"
#include "components/tween_rect_position_to_none_reset.h"
#include "components/tween_shake.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/battle_intro.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/motion.h"
#include "ui/pop_in_on_show.h"
#include "ui/popup_panel.h"
#include "ui/ui_controller.h"

namespace screens::battle {

namespace {
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);

// Offsets grow downward in these trees, so a negative `y` lifts the ribbon towards the card's top
// edge, and the title sits 14 units above the ribbon's centre.
engine::GameObject& ribbon(engine::GameObject& parent, const char* sprite, float y,
                           const std::string& title) {
  engine::GameObject& r = uiImage(parent, "Ribbon", {0, y}, {720, 158}, {1, 1, 1, 1}, sprite);
  label(r, "Title", {0, -14}, {600, 100}, title, 66, palette::kCream, 5);
  return r;
}

// Builds either result from one layout. The numbers in the comments below are child indexes of the
// card, and controllers rely on them, so a new piece belongs after the buttons, not between the
// others.
engine::GameObject& resultPanel(engine::GameObject& canvas, ui::UIController& ui,
                                const PanelActions& actions, bool victory) {
  engine::GameObject& panel = modal(canvas, victory ? "WinPanel" : "DeadPanel", 0.6f);
  engine::GameObject& card =
      uiImage(panel, "Card", {0, 0}, {860, 640}, {1, 1, 1, 1},
              victory ? "Sprites\\UI\\PanelCream" : "Sprites\\UI\\PanelGray");
  // Called before anything else is put on the card, because it makes children 0 and 1: the gold
  // row and the double-gold button.
  resultGold(card, 40, 160, ui, panel.handle(), actions);
  // 2: title ribbon.
  ribbon(card, victory ? "Sprites\\UI\\Ribbon" : "Sprites\\UI\\RibbonBlue", -320,
         victory ? "VICTORY!" : "DEFEAT");
  // 3: stars (victory) or a skull (defeat).
  engine::GameObject& top = uiNode(card, "Crest", {0, -140}, {600, 170});
  if (victory) {
    // Sits on the panel and gets the filled stars from left to right; the order of `stars` is the
    // order of the slots.
    auto& fx = panel.addComponent<campaign::StarFxController>();
    for (int i = 0; i < 3; ++i) {
      // Gives -190, 0 and 190. The middle star is 30 units higher and 30 larger than its
      // neighbours, which makes a shallow arch.
      const float x = -190.f + 190.f * static_cast<float>(i);
      const float y = i == 1 ? -22.f : 8.f;
      const float size = i == 1 ? 170.f : 140.f;
      engine::GameObject& slot = uiImage(top, "Star" + std::to_string(i), {x, y}, {size, size},
                                         {1, 1, 1, 1}, "Sprites\\UI\\StarEmpty");
      engine::GameObject& star =
          uiImage(slot, "Filled", {0, 0}, {size, size}, {1, 1, 1, 1}, "Sprites\\UI\\StarFilled");
      auto& stamp = star.addComponent<ui::PopInOnShow>();
      // Starts larger than full size, so the star comes down onto its slot like a stamp.
      stamp.from = {1.8f, 1.8f};
      stamp.sound = i == 0 ? 13 : 1;  // "Win", then "Coin"
      // Only the filled star is hidden; the empty one beneath stays in view, so a star that was
      // not earned still shows its outline.
      star.setActive(false);
      fx.stars.push_back(star.handle());
    }
  } else {
    uiImage(top, "Skull", {0, 0}, {150, 150}, {1, 1, 1, 1}, "Sprites\\UI\\IconSkull")
        .getComponent<engine::Image>()
        ->preserveAspect = true;
  }
  // 4: the way on; once the stars and coins have had their moment, it nudges the player.
  resultMotion(card, resultButtons(card, 385, ui, victory), victory ? 3.2f : 2.2f);
  panel.setActive(false);
  return panel;
}

// The panel's children are the card, the toggles and the button row, in that order. The toggles
// hang on the panel and not on the card, because they are looked up as the panel's child 1.
engine::GameObject& pausePanel(engine::GameObject& canvas, ui::UIController& ui) {
  engine::GameObject& panel = modal(canvas, "PausePanel", 0.55f);
  engine::GameObject& card =
      uiImage(panel, "Card", {0, 20}, {700, 560}, {1, 1, 1, 1}, "Sprites\\UI\\PanelBlue");
  ribbon(card, "Sprites\\UI\\RibbonBlue", -270, "PAUSED");
  // 1: the toggles (music, effects, reduced motion, larger text), each a button whose child 0
  // is its "off" mark; 160 apart, so a fingertip lands on one only.
  engine::GameObject& toggles = uiNode(panel, "Toggles", {0, -30}, {640, 180});
  engine::World& w = canvas.world();
  struct Row {
    const char* name;
    const char* sprite;
    std::function<void(engine::ObjectHandle)> toggle;
  };
  const Row rows[] = {
      {"Music", "Sprites\\UI\\ButtonMusic", [&ui](engine::ObjectHandle h) { ui.setSound(h); }},
      {"Effects", "Sprites\\UI\\ButtonSound", [&ui](engine::ObjectHandle h) { ui.setMusic(h); }},
      {"ReduceMotion", "Sprites\\UI\\ButtonMotion",
       [&w](engine::ObjectHandle) { ui::toggleReducedMotion(w); }},
      {"LargeText", "Sprites\\UI\\ButtonText",
       [&w](engine::ObjectHandle) { ui::toggleLargeText(w); }},
  };
  // The centres fall at -240, -80, 80 and 240. With buttons 140 wide this leaves gaps of 20 and
  // fills -310 to 310 of the 640-wide row.
  float x = -240;
  for (const Row& r : rows) {
    // Made with no click action, since the action needs the button's own handle and that exists
    // only after this call.
    engine::GameObject& b = iconButton(toggles, r.name, r.sprite, {x, 0}, {140, 140}, {});
    // Copies the row's function and the handle into the closure, because `rows` is a local array
    // that is gone by the time anyone presses.
    b.getComponent<engine::Button>()->onClick = [toggle = r.toggle, h = b.handle()] { toggle(h); };
    uiImage(b, "Off", {0, 0}, {140, 140}, {1, 1, 1, 1}, "Sprites\\UI\\IconOff").setActive(false);
    x += 160;
  }
  // 2: leave or play on.
  engine::GameObject& row = uiNode(panel, "Buttons", {0, 170}, {600, 130});
  wideButton(row, "Menu", "Sprites\\UI\\ButtonOrange", {-150, 0}, {260, 100}, "MENU", [&ui] {
    ui.buttonMusic();
    ui.reset(0);
  });
  auto& resume =
      *wideButton(row, "Resume", "Sprites\\UI\\ButtonGreen", {150, 0}, {260, 100}, "RESUME", [&ui] {
         ui.resumeGame();
       }).getComponent<engine::Button>();
  // Back (or Start) again plays on, as the pause key does on consoles.
  resume.focusDefault = true;
  resume.backKey = true;
  panel.setActive(false);
  return panel;
}

// A card with an icon and a line or two of text that hides itself after `seconds`. It takes no
// press: a drag that starts on it aims as anywhere on the field.
engine::GameObject& notice(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                           const char* icon, const std::string& text, float seconds,
                           float height = 170) {
  // The box is a little see-through at 0.95, and the fade below ends at the same value; change
  // both together or the notice will settle at another strength than it was built with.
  engine::GameObject& n =
      uiImage(parent, name, pos, {1000, height}, {1, 1, 1, 0.95f}, "Sprites\\UI\\NoticeBox");
  n.addComponent<ui::PopupPanel>().hideAfter = seconds;
  // The icon is a square 40 units less than the box height: 130 in the usual 170 box, 80 in the
  // 120 one. A null `icon` leaves it out and lets the text use the width.
  if (icon)
    uiImage(n, "Icon", {-410, 0}, {height - 40, height - 40}, {1, 1, 1, 1}, icon)
        .getComponent<engine::Image>()
        ->preserveAspect = true;
  // With an icon the text spans -340 to 480, just right of the icon's edge at -345 in the 170 box.
  // Without one it is centred and 940 wide.
  label(n, "Text", {icon ? 70.f : 0.f, 0}, {icon ? 820.f : 940.f, 150}, text, 38, palette::kCream,
        3);
  // Each showing drops the notice in from above and fades it up.
  auto& drop = n.addComponent<components::TweenRectPositionToNoneReset>();
  // Starts 140 units higher than its resting place: a notice at -290 comes down from -430. The end
  // point repeats `pos`, so the move finishes where the box was laid out.
  drop.valueFrom = {pos.x, pos.y - 140, 0};
  drop.valueTo = {pos.x, pos.y, 0};
  drop.waitTime = 0;
  drop.tweenTime = 0.35f;
  drop.easeType = engine::easeByName("easeOutBack");
  auto& fade = n.addComponent<components::TweenAlphaTo>();
  fade.valueTo = 0.95f;
  fade.waitTime = 0;
  fade.tweenTime = 0.25f;
  n.setActive(false);
  return n;
}
}  // namespace

// Lets other screens have the same pause panel without the campaign's other panels; buildPanels
// uses the local builder directly.
engine::GameObject& buildPausePanel(engine::GameObject& canvas, ui::UIController& ui) {
  return pausePanel(canvas, ui);
}

// Covers the whole canvas with a dark shade whose opacity is `dim`. The shade takes the pointer,
// so presses beside the card do not reach what lies beneath. The panel is returned still active,
// and the caller hides it once its contents are built.
engine::GameObject& modal(engine::GameObject& canvas, const char* name, float dim) {
  engine::GameObject& m = uiStretch(canvas, name);
  auto& shade = m.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, dim};
  shade.raycastTarget = true;
  m.addComponent<ui::PopupPanel>();
  return m;
}

// BattleIntro finds the label by the name "Word", so the two must agree. `ready` is called as
// "Go!" appears, before the word has faded; with an empty one the intro still plays. The node
// stays active here because the intro starts by itself.
engine::ObjectHandle buildIntro(engine::GameObject& canvas, std::function<void()> ready) {
  engine::GameObject& intro = uiNode(canvas, "Intro", {0, -60}, {900, 260});
  label(intro, "Word", {0, 0}, {900, 260}, "Ready?", 150, palette::kGold, 10);
  intro.addComponent<BattleIntro>().onGo = std::move(ready);
  return intro.handle();
}

// Adds exactly two children to the card, the row and then the button, so it must run on an empty
// card for them to be children 0 and 1. `panel` is handed to the double-gold action to tell it
// which result was pressed.
void resultGold(engine::GameObject& card, float goldY, float buttonY, ui::UIController& ui,
                engine::ObjectHandle panel, const PanelActions& actions) {
  engine::GameObject& goldRow = uiNode(card, "GoldRow", {0, goldY}, {520, 110});
  engine::GameObject& gold =
      label(goldRow, "Gold", {90, 0}, {360, 100}, "+ 0", 78, palette::kGold, 6);
  // Left-aligned, so a longer number grows away from the coin. The label begins at -90 and the
  // coin ends at -95.
  gold.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
  uiPicture(goldRow, "Coin", {-150, 0}, {110, 110}, "Sprites\\UI\\IconGoldPile");
  // Copied out of `actions`, which is only a reference here: buildPanels' own copy is gone long
  // before the button is pressed.
  auto doubleGold = actions.doubleGold;
  // The leading spaces in the caption push the words right, clear of the video icon placed over
  // the button's left part. Without an action the press only makes its sound.
  engine::GameObject& x2 = wideButton(card, "DoubleGold", "Sprites\\UI\\ButtonPurple", {0, buttonY},
                                      {400, 104}, "      x2 GOLD", [&ui, doubleGold, panel] {
                                        ui.buttonMusic();
                                        if (doubleGold) doubleGold(panel);
                                      });
  uiPicture(x2, "Video", {-130, -4}, {70, 70}, "Sprites\\UI\\IconVideo");
}

// Three buttons at -200, 0 and 200 when there is a next level, otherwise two at -110 and 110.
// Returns the button that leads on, so the caller can draw attention to it.
engine::GameObject& resultButtons(engine::GameObject& card, float y, ui::UIController& ui,
                                  bool next) {
  engine::GameObject& row = uiNode(card, "Buttons", {0, y}, {760, 150});
  iconButton(row, "Menu", "Sprites\\UI\\ButtonHome", {next ? -200.f : -110.f, 0}, {132, 132},
             [&ui] {
               ui.buttonMusic();
               ui.reset(0);
             });
  iconButton(row, "Replay", "Sprites\\UI\\ButtonRetry", {next ? 0.f : 110.f, 0}, {132, 132}, [&ui] {
    ui.buttonMusic();
    // Replay and Next make the same call and differ only in this flag: false here, true for Next.
    ui.showAds(false);
  });
  if (next)
    iconButton(row, "Next", "Sprites\\UI\\ButtonNext", {200, 0}, {132, 132}, [&ui] {
      ui.buttonMusic();
      ui.showAds(true);
    });
  // Found by the names given just above and used without a null check, so renaming a button means
  // changing it here too.
  engine::GameObject& way = *row.find(next ? "Next" : "Replay");
  way.getComponent<engine::Button>()->focusDefault = true;
  // The back key leaves for the menu, while the default focus stays on the way on.
  row.find("Menu")->getComponent<engine::Button>()->backKey = true;
  return way;
}

// Shakes `way` 14 units sideways after `wait` seconds and fades the card in at once. The victory
// card passes the longer wait, 3.2 s against 2.2 s, as its stars need time to land.
void resultMotion(engine::GameObject& card, engine::GameObject& way, float wait) {
  auto& nudge = way.addComponent<components::TweenShake>();
  nudge.amount = {14, 0, 0};
  nudge.waitTime = wait;
  nudge.tweenTime = 0.5f;
  auto& fadeIn = card.addComponent<components::TweenAlphaTo>();
  fadeIn.waitTime = 0;
  fadeIn.tweenTime = 0.25f;
  fadeIn.easeType = engine::easeByName("easeOutQuad");
}

// Later children draw over earlier ones, so the order of the calls is the stacking order: the
// intro lowest, then the results, the tutorial card, pause and the notices.
PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions) {
  PanelParts parts;
  engine::World& world = canvas.world();

  // Moves `ready` out of `actions`, which must not be used for it afterwards; the result panels
  // below need only `doubleGold`.
  parts.intro = buildIntro(canvas, std::move(actions.ready));

  parts.deadPanel = resultPanel(canvas, ui, actions, false).handle();
  parts.winPanel = resultPanel(canvas, ui, actions, true).handle();

  engine::GameObject& finish = modal(canvas, "FinishTutorialPanel", 0.6f);
  engine::GameObject& card =
      uiImage(finish, "Card", {0, 0}, {760, 520}, {1, 1, 1, 1}, "Sprites\\UI\\PanelCream");
  ribbon(card, "Sprites\\UI\\Ribbon", -250, "WELL DONE!");
  label(card, "Text", {0, -40}, {680, 120}, "You have finished the training.", 42, kInk, 0);
  label(card, "Reward", {0, 60}, {680, 100}, "+5000 gold   +10 diamonds", 46, palette::kGold, 4);
  const engine::ObjectHandle finishHandle = finish.handle();
  // Keeps a handle instead of a reference and looks it up on each press, so a press after the
  // panel has gone does nothing.
  wideButton(card, "Ok", "Sprites\\UI\\ButtonGreen", {0, 185}, {280, 100}, "OK",
             [&ui, &world, finishHandle] {
               ui.buttonMusic();
               if (engine::GameObject* o = world.get(finishHandle)) o->setActive(false);
             });
  finish.setActive(false);
  parts.finishTutorialPanel = finishHandle;

  parts.pausePanel = pausePanel(canvas, ui).handle();

  // The notices last: they draw over every panel, so an answer to a press on a result card or
  // the pause panel shows above it.
  engine::GameObject& shields = uiNode(canvas, "NoticationShieldPanel", {0, -290}, {1000, 170});
  // Both shield notices share one spot, so they are meant to be shown one at a time. Their parent
  // stays active and only the notices themselves start hidden.
  notice(shields, "ShieldEnemy", {0, 0}, "Sprites\\Enemies\\Enemy_Shield\\Shield",
         "Shield bearers block arrows.\nKnock the shield away, then hit them!", 4.5f);
  notice(shields, "ShieldWitch", {0, 0}, "Sprites\\Enemies\\Enemy_Witch\\Head",
         "Witches put shields on their friends.\nBreak the shields first!", 4.5f);
  parts.noticationShieldPanel = shields.handle();

  // Has no icon and no words of its own: the label's handle is passed on beside the panel's, so
  // the message can be written for each showing.
  engine::GameObject& text = notice(canvas, "NoticationTextPanel", {0, -290}, nullptr, "", 0);
  parts.noticationTextPanel = text.handle();
  parts.noticationText = text.find("Text")->handle();

  // A lower box of 120 placed higher up: it spans -532 to -412, while the notices at -290 begin at
  // -375, so both can be read at once.
  engine::GameObject& gems =
      notice(canvas, "NoticationGemEarn", {0, -472}, "Sprites\\Gem\\Gem_Ice_Level1",
             "A gift! 6 Ice gems are in your bag.", 4, 120);
  parts.noticationGemEarn = gems.handle();
  return parts;
}

}  // namespace screens::battle
