// The steps the menu teaches: the first battle's way in, then the bag, crafting, the first
// chest, setting a gem and on to the next battle; and the upgrades tutorial's hero level-up.
#include <string>
#include <vector>

#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "game/daily_deals.h"
#include "game/tutorial_steps.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "ui/counters.h"
#include "ui/reward_effects.h"
#include "ui/ui_point.h"

namespace screens::tutorial {

namespace {
using ui::TutorialLesson;
using ui::TutorialTarget;
namespace step = game::first_play;
namespace upgrade = game::upgrades;

// The wooden chest's price; the tutorial gives game::kChestGift gold so a new player can buy it.
constexpr int kChestPrice = 10000;
constexpr const char* kIceGem = "Gem_Ice_Level1";

core::SaveGame* save() {
  return core::SaveGame::instance;
}

int gold() {
  return save() && save()->ledger() ? save()->profile().coin : 0;
}

std::string chosenHero() {
  const std::string id = save() && save()->ledger() ? save()->profile().characterChoose : "";
  return id.empty() ? "Archer_1" : id;
}

TutorialTarget at(std::string path, std::string text) {
  return {std::move(path), std::move(text), {}, {}};
}

/// Close buttons and prize notices that can stand in front of a taught control, topmost first.
std::vector<TutorialTarget> wayBack() {
  return {
      at("NoticationCharacter/Card/Ok", "Tap to go on."),
      at("NoticationChest/Card", "New gems! Tap to go on."),
      at("NoticationGold/Card", "More gold! Tap to go on."),
      at("BagPanel/Received/Card/Ok", "Your new gem! Tap OK."),
      at("ShopPanel/ChestAnimation/CloseButton", "Tap to close."),
      at("ShopPanel/CharacterInfo/Card/CloseButton", "Close this first."),
      at("InfoPanel/GemPicker/CloseButton", "Close this first."),
      at("InfoPanel/Card/CloseButton", "Close this first."),
      at("HeroPanel/CloseButton", "Close this first."),
      at("BagPanel/Card/CloseButton", "Close the bag first."),
      at("ShopPanel/Card/CloseButton", "Close the shop first."),
      at("CampaignPanel/Card/CloseButton", "Close the map first."),
      at("DailyPanel/Card/Frame/CloseButton", "Close this first."),
      at("SettingPanel/Card/CloseButton", "Close this first."),
      at("CommingSoonPanel/Card/CloseButton", "Close this first."),
      at("FreeRuby/Card/CloseButton", "Tap OK."),
  };
}

Lesson lesson(int step, TutorialLesson kind, std::vector<TutorialTarget> route) {
  Lesson l;
  l.step = step;
  l.lesson = kind;
  std::vector<TutorialTarget> back = wayBack();
  if (kind == TutorialLesson::Tap || kind == TutorialLesson::Action)
    route.insert(route.end(), back.begin(), back.end());
  l.route = std::move(route);
  return l;
}

Lesson next(int step, std::string text, std::string button) {
  Lesson l;
  l.step = step;
  l.lesson = TutorialLesson::Next;
  l.text = std::move(text);
  l.button = std::move(button);
  return l;
}

TutorialTarget heroInfo(std::string text) {
  TutorialTarget t = at("", std::move(text));
  t.pathNow = [] { return "HeroPanel/Viewport/List/" + chosenHero() + "/InfoButton"; };
  return t;
}

/// The first gem the bag holds three of (the battle's Ice first); with `craftable`, only those
/// below the third level. Empty when there is none.
std::string threeOf(bool craftable) {
  heroes::BagController* bag = heroes::BagController::instance;
  if (!bag) return {};
  const auto& ids = core::StaticVar::gemID;
  auto fits = [&](size_t i) {
    return bag->checkGem(static_cast<int>(i), 3) && (!craftable || i % 3 != 2);
  };
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == kIceGem && fits(i)) return ids[i];
  for (size_t i = 0; i < ids.size(); ++i)
    if (fits(i)) return ids[i];
  return {};
}

/// The cell named after the gem threeOf() picks, on page `page` of the grid at `grid`.
TutorialTarget gemCell(std::string grid, const char* page, bool craftable, std::string text) {
  TutorialTarget t = at("", std::move(text));
  t.pathNow = [grid = std::move(grid), page, craftable] {
    const std::string id = threeOf(craftable);
    return id.empty() ? std::string() : grid + page + "/" + id;
  };
  return t;
}

/// The hero on the information panel can take another set of three gems.
bool freeGemSlot() {
  heroes::HeroController* h = heroes::HeroController::instance;
  return h && h->archerData &&
         static_cast<int>(h->archerData->gem.size() / 3) < h->archerData->rareLevel;
}

/// The bench holds three gems and shows what they make.
bool benchFilled(engine::World& w) {
  heroes::BagController* bag = heroes::BagController::instance;
  engine::GameObject* board = bag ? w.get(bag->board) : nullptr;
  engine::GameObject* first = board ? board->child(0) : nullptr;
  // An empty bench's circles carry their numbers for names.
  return first && first->name().size() >= 4;
}

/// Pays the chest gift once per store, the coins flying to the counter.
void giveChestGold(engine::GameObject& button) {
  core::SaveGame* s = save();
  if (!s || s->profile().hasMark(game::kChestGiftMark)) return;
  if (!s->commit("lesson chest gift " + std::to_string(game::kChestGift) + " gold",
                 [](core::Profile& p) { return game::chestGift(p); }))
    return;
  ui::RewardEffects* fx = ui::RewardEffects::instance;
  ui::Counters* counters = ui::Counters::instance;
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  if (!fx || !counters || !prefabs) return;
  // Paid already: these pieces only show it, bursting from the button that took it.
  const engine::Vec2 from = ui::canvasCentre(button);
  fx->startRoutine(fx->setCoinEffect({}, {from.x, from.y, 0}, counters->goldText, game::kChestGift,
                                     0.2f, "setActive", {}, prefabs->coinEffect,
                                     prefabs->coinEffectPool));
}

bool canLevelUp() {
  heroes::HeroController* h = heroes::HeroController::instance;
  if (!h || !h->archerData) return false;
  const auto price = heroes::HeroController::levelPrice(h->archerData->level);
  return price && h->archerData->level < 10 && gold() >= *price;
}
}  // namespace

std::vector<Lesson> menuFirstPlayLessons(engine::World& world) {
  engine::World* w = &world;
  std::vector<Lesson> out;
  const TutorialTarget play = at("PlayButton", "Tap PLAY to start your adventure!");

  out.push_back(lesson(step::kPlay, TutorialLesson::Action, {play}));
  out.push_back(lesson(step::kFirstLevel, TutorialLesson::Action,
                       {at("CampaignPanel/Card/PageList/Pages/Page_1/Level_1",
                           "Level 1 is open. Tap it for your first battle!"),
                        play}));
  // Only seen when a battle was left before its end of lesson.
  out.push_back(next(step::kBackToMenu, "Let's make your archer stronger!", "GO"));

  const TutorialTarget bag = at("BagButton", "You won 6 Ice gems! Open your BAG.");
  const TutorialTarget craftTab = at("BagPanel/Card/Tabs/CraftTab", "Open the CRAFT tab.");
  const char* const onBench = "Tap your gems to put three on the bench.";
  const TutorialTarget gemsOnBench[] = {
      gemCell("BagPanel/Card/Craft/", "CraftPage1", true, onBench),
      gemCell("BagPanel/Card/Craft/", "CraftPage2", true, onBench)};
  out.push_back(lesson(10, TutorialLesson::Tap, {bag}));
  // Without three gems of a kind, or the gold, the bench cannot give its lesson: the button
  // lets the player on.
  Lesson toBench =
      lesson(step::kBench, TutorialLesson::Action, {gemsOnBench[0], gemsOnBench[1], craftTab, bag});
  toBench.button = "SKIP";
  toBench.offerButton = [] { return threeOf(true).empty(); };
  out.push_back(toBench);
  TutorialTarget craft = at("BagPanel/Card/Craft/Bench/CraftButton",
                            "Tap CRAFT: 3 gems and 1000 gold make 1 better gem!");
  craft.when = [w] { return benchFilled(*w); };
  Lesson crafting = lesson(step::kCraft, TutorialLesson::Action,
                           {craft, gemsOnBench[0], gemsOnBench[1], craftTab, bag});
  crafting.button = "SKIP";
  crafting.offerButton = [] {
    return threeOf(true).empty() || gold() < heroes::BagController::kCraftPrice;
  };
  out.push_back(crafting);

  Lesson gift = next(13, "A stronger gem! Now take 10000 gold for your first chest.", "GET GOLD");
  gift.before = [](engine::GameObject& button) { giveChestGold(button); };
  out.push_back(gift);

  const std::vector<TutorialTarget> toChest = {
      at("ShopPanel/Card/Chests/ChestCard_1/Chest_1", "Buy the WOODEN chest!"),
      at("ShopPanel/Card/Tabs/ChestsTab", "Open the CHESTS tab."),
      at("ShopButton", "Open the SHOP to buy your first chest."),
  };
  // The chest finishes its own step (17) and skips these; the button is the way on for a
  // player who cannot pay for it.
  for (int chestStep : {step::kChestOffer, step::kChest}) {
    Lesson chest = lesson(chestStep, TutorialLesson::Action, toChest);
    chest.button = "SKIP";
    chest.offerButton = [] { return gold() < kChestPrice; };
    out.push_back(chest);
  }
  out.push_back(next(15, "Chests hold gems or gold. Every one has a prize!", "NEXT"));
  out.push_back(next(16, "Buy chests in the SHOP whenever you have the gold.", "NEXT"));
  out.push_back(lesson(
      18, TutorialLesson::Tap,
      {at("ShopPanel/ChestAnimation/CloseButton", "Every chest has a prize! Tap to close.")}));
  out.push_back(
      lesson(19, TutorialLesson::Tap, {at("ShopPanel/Card/CloseButton", "Now close the SHOP.")}));

  const TutorialTarget heroes = at("HeroButton", "Now set gems into your archer. Open HEROES!");
  const TutorialTarget info = heroInfo("Tap INFO on your archer.");
  const TutorialTarget jewels = at("InfoPanel/Card/Hero/GemButton", "Tap JEWELS to set gems.");
  out.push_back(lesson(20, TutorialLesson::Tap, {heroes}));
  out.push_back(lesson(21, TutorialLesson::Tap, {info, heroes}));
  out.push_back(lesson(22, TutorialLesson::Tap, {jewels, info, heroes}));
  const char* const setThree = "Tap the gems: three of a kind become a skill!";
  Lesson setGem = lesson(
      step::kGemSet, TutorialLesson::Action,
      {gemCell("InfoPanel/GemPicker/Pages/", "Page1", false, setThree),
       gemCell("InfoPanel/GemPicker/Pages/", "Page2", false, setThree), jewels, info, heroes});
  setGem.button = "SKIP";
  // Once the hero's card is open: no three gems of a kind, or no free slot on the hero.
  setGem.offerButton = [] {
    heroes::HeroController* h = heroes::HeroController::instance;
    return h && h->archerData && (threeOf(false).empty() || !freeGemSlot());
  };
  out.push_back(setGem);
  out.push_back(
      next(step::kLastLesson, "Gems set: your arrows now hit harder. Next battle!", "PLAY"));
  out.push_back(next(25, "Win levels with 3 stars: 12 stars buy 10 diamonds.", "NEXT"));
  out.push_back(next(26, "Come back every day for a daily reward!", "NEXT"));
  out.push_back(lesson(step::kNextPlay, TutorialLesson::Action,
                       {at("PlayButton", "Tap PLAY for your next battle!")}));
  out.push_back(lesson(step::kNextBattle, TutorialLesson::Action,
                       {at("CampaignPanel/Card/PageList/Pages/Page_1/Level_2", "Tap level 2!"),
                        at("PlayButton", "Tap PLAY for your next battle!")}));
  return out;
}

std::vector<Lesson> menuUpgradesLessons(engine::World& /*world*/) {
  std::vector<Lesson> out;
  // Step 0 is done by the battle; its overlay stays empty, and is what the daily panel and
  // the first-play tutorial leave showing.
  out.push_back(
      next(upgrade::kIntro, "Enemies get tougher now. Make your archer stronger!", "NEXT"));
  const TutorialTarget heroes = at("HeroButton", "Stronger archers win more. Open HEROES!");
  const TutorialTarget info = heroInfo("Tap INFO on your archer.");
  out.push_back(lesson(2, TutorialLesson::Tap, {heroes}));
  out.push_back(lesson(upgrade::kInfo, TutorialLesson::Action, {info, heroes}));
  Lesson levelUp = lesson(
      upgrade::kLevelUp, TutorialLesson::Action,
      {at("InfoPanel/Card/Stats/LevelBox/LevelUpButton", "Tap UPGRADE to level your archer up!"),
       info, heroes});
  levelUp.button = "LATER";
  // Shown once a hero's card is open and its next level cannot be paid.
  levelUp.offerButton = [] {
    heroes::HeroController* h = heroes::HeroController::instance;
    return h && h->archerData && !canLevelUp();
  };
  out.push_back(levelUp);
  return out;
}

}  // namespace screens::tutorial
