// BagController: drawing the bag and the bench, crafting, and the gem picker's entry points.
#include "heroes/bag_controller.h"

#include <algorithm>
#include <variant>

#include "core/gem_data.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/value_args.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "game/views.h"
#include "heroes/hero_controller.h"

namespace heroes {

namespace {

constexpr int kSoundButton = 0;
constexpr float kReceivedAfter = 1.0f;
// Both delays count from the same press in craftGem, so the bench resets 1.5 after the received
// panel opens. This one has to stay the longer, because the reset also lets the next craft start.
constexpr float kResetAfter = 2.5f;
constexpr float kSelected = 0.3f;
constexpr int kBoardCircles = 4;
constexpr int kOutputCircle = 3;
// Ice, Nature, Earth and Light, all three levels: what the chests can give.
constexpr int kDeveloperGems[] = {3, 4, 5, 9, 10, 11, 12, 13, 14, 18, 19, 20};
constexpr int kDeveloperAmount = 100;

void logBag(const std::string& message) {
  engine::logError("BAG", message);
}

/// "Sprites\<first part of the type>\<type>": a gem's picture is Sprites\Gem\Gem_Fire_Level1.
std::string spriteOf(const std::string& type) {
  return "Sprites\\" + std::string(idPart(type, 0)) + "\\" + type;
}

/// The same element and level word in another kind of picture ("GemCircle", "Skill").
std::string kindName(const char* kind, const std::string& gem) {
  // With kind "Skill", Gem_Fire_Level1 becomes Skill_Fire_Level1: the first part is replaced, the
  // element and level are carried over.
  return std::string(kind) + "_" + std::string(idPart(gem, 1)) + "_" + std::string(idPart(gem, 2));
}

bool isLastLevel(int gem) {
  // Relies on gemID listing the three levels of an element in a row: index 4 gives 1 and can
  // become 5, while index 5 gives 2 and ends its element. A negative index would pass as not last,
  // so callers reject those first.
  return gem % 3 == 2;
}

void setScale(engine::GameObject& o, float s) {
  o.transform().localScale = {s, s, 1};
}

/// A picture at its own pixel size, or an empty, zero-sized one named `emptyName`.
void showPicture(engine::GameObject& o, const std::string& sprite, const std::string& name) {
  auto* image = o.getComponent<engine::Image>();
  if (!image) return;
  image->sprite = sprite;
  // An empty picture would still draw (and take presses) as a speck.
  image->setEnabled(!sprite.empty());
  // The name doubles as state: craftAddGem reads the gem back from the pressed icon's name and
  // craftGem from the first circle's. Picture and name therefore have to change together.
  o.setName(name);
  if (sprite.empty()) {
    if (auto* rt = o.getComponent<engine::RectTransform>()) rt->sizeDelta = {0, 0};
    return;
  }
  // Comes after the sprite is set, since the size is taken from it; this also undoes the zero size
  // left by an earlier empty picture.
  image->setNativeSize();
}

void setText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void setHighlight(engine::GameObject& cell, float alpha) {
  // The highlight is the cell's own image in green, and only its alpha changes: 0 makes it
  // invisible, kSelected tints the cell.
  if (auto* image = cell.getComponent<engine::Image>()) image->color = {0, 1, 0, alpha};
}

void playSound(engine::World& world, int index) {
  game::playEffectWhileRunning(world, index);
}

void notice(const std::string& text) {
  game::notify(text, 0);
}

}  // namespace

HeroController* BagController::heroes() const {
  // The result can be null, so the methods here test it before they touch the roster.
  return wiring.heroes.required("BagController");
}

BagController::BagController() {
  useHooks(engine::kHookUpdate);
  // Wraps a method that takes a name into an operation, so a button's handle and a script's text
  // both arrive as the object's name.
  auto nameOp = [this](void (BagController::*op)(const std::string&)) {
    return [this, op](const engine::Value& v) { (this->*op)(nameOf(v)); };
  };
  auto handleOp = [this](void (BagController::*op)(engine::ObjectHandle)) {
    return [this, op](const engine::Value& v) {
      // A real handle goes straight to the method, without a check that it lies under one of the
      // panels.
      if (const auto* h = std::get_if<engine::ObjectHandle>(&v)) {
        (this->*op)(*h);
        return;
      }
      // A name instead of a handle: the object of that name under this screen's panels.
      const std::string name = nameOf(v);
      // The bag is searched before the bench and the first match ends the search. A gem shown in
      // both grids resolves to its bag object, which still suits craftAddGem because that reads
      // only the name. With no match the operation does nothing.
      for (engine::ObjectHandle panel : {bagPanel, craftPanel})
        if (engine::GameObject* p = world().get(panel))
          if (engine::GameObject* o = p->findDeep(name)) {
            (this->*op)(o->handle());
            return;
          }
    };
  };
  addOperation("init", [this](const engine::Value&) { init(); });
  addOperation("loadBagUI", [this](const engine::Value&) { loadBagUI(); });
  addOperation("loadCraftUI", [this](const engine::Value&) { loadCraftUI(); });
  addOperation("bagInfo", handleOp(&BagController::bagInfo));
  addOperation("craftAddGem", handleOp(&BagController::craftAddGem));
  addOperation("craftGem", [this](const engine::Value& v) {
    const auto* h = std::get_if<engine::ObjectHandle>(&v);
    // Any argument that is not a handle, text included, falls back to the wired board.
    craftGem(h ? *h : board);
  });
  addOperation("craftReceived", [this](const engine::Value&) { craftReceived(); });
  addOperation("reloadCraft", [this](const engine::Value&) { reloadCraft(); });
  addOperation("sellectHero", nameOp(&BagController::sellectHero));
  addOperation("sellectSwitch", [this](const engine::Value&) { sellectSwitch(); });
  addOperation("switchAddGem", nameOp(&BagController::switchAddGem));
  addOperation("switchRemoveGem", nameOp(&BagController::switchRemoveGem));
}

void BagController::awake() {
  claimInstance();
}

void BagController::start() {
  // A controller that did not get the instance must not load the bag or draw, as its object is on
  // the way out.
  if (instance != this) return;
  init();
}

void BagController::update() {
  if (!world().input().keyPressed(engine::Key::Num0)) return;
  core::SaveGame* save = engine::required<core::SaveGame>("BagController's developer gems");
  if (!save) return;
  // The first grant that fails makes the whole operation report failure, so the gems come as a
  // full batch or not at all. The redraw below runs in both cases.
  save->commit("developer gems", [](core::Profile& p) {
    for (int i : kDeveloperGems)
      if (!grantGems(p, i, kDeveloperAmount)) return false;
    return true;
  });
  loadBagUI();
  loadCraftUI();
}

std::string BagController::nameOf(const engine::Value& arg) const {
  return engine::nameArgument(world(), arg);
}

std::string BagController::nameOf(engine::ObjectHandle h) const {
  return engine::objectName(world(), h);
}

// ---- Drawing ----

void BagController::init() {
  // Loads the bag even when neither panel exists, so the hero controller's data is ready for
  // callers that draw nothing here.
  if (HeroController* h = heroes()) h->loadBagData();
  if (world().get(bagPanel)) loadBagUI();
  if (world().get(craftPanel)) loadCraftUI();
}

void BagController::drawBagCell(engine::GameObject& cell, int c, const std::string& type,
                                int amount) {
  // Each redraw drops the selection, so a highlight set by bagInfo lasts only until the next
  // loadBagUI.
  setHighlight(cell, 0);
  engine::GameObject* icon = cell.child(0);
  if (type.empty()) {
    if (icon) showPicture(*icon, "", std::to_string(c));
    // An empty cell is named by its number, for example "7", which matches no stack type; that is
    // how bagInfo recognises it. A filled cell carries its stack's type instead.
    cell.setName(std::to_string(c));
    setText(cell.child(1), "");
    return;
  }
  if (icon) {
    showPicture(*icon, spriteOf(type), type);
    setScale(*icon, idPart(type, 0) == "Gem" ? 0.8f : 0.6f);
  }
  cell.setName(type);
  setText(cell.child(1), "x" + std::to_string(amount));
}

void BagController::loadBagUI() {
  HeroController* h = heroes();
  if (!h) return;
  // Reloaded before the panel check, so bagData is fresh even on a screen without the grid.
  // References into bagData should not be kept across this call.
  h->loadBagData();
  if (!world().get(bagPanel)) return;
  // Visits all 24 cells, not just the filled ones, so cells whose stack is gone are emptied. Cell
  // 15 is child 3 of the second page; stacks beyond the 24th are not drawn.
  for (int c = 0; c < kCells; ++c) {
    const size_t page = static_cast<size_t>(c / kCellsPerPage);
    engine::GameObject* p = page < bagPages.size() ? world().get(bagPages[page]) : nullptr;
    engine::GameObject* cell = p ? p->child(static_cast<size_t>(c % kCellsPerPage)) : nullptr;
    if (!cell) continue;
    const bool filled = static_cast<size_t>(c) < h->bagData.size();
    const GemData* stack = filled ? &h->bagData[static_cast<size_t>(c)] : nullptr;
    drawBagCell(*cell, c, stack ? stack->type : std::string(), stack ? stack->amount : 0);
  }
}

void BagController::loadCraftUI() {
  HeroController* h = heroes();
  if (!h) return;
  h->loadBagData();
  if (!world().get(craftPanel)) return;
  // Rebuilt from nothing on each call, otherwise gems spent since the last draw would stay on
  // offer. A stack qualifies when it is a gem, holds at least three and is below Level3, the same
  // conditions craftGem checks again at the press.
  h->listGemCraft.clear();
  for (const GemData& g : h->bagData)
    if (idPart(g.type, 0) == "Gem" && g.amount >= 3 && idPart(g.type, 2) != "Level3")
      h->listGemCraft.push_back(g);
  for (int c = 0; c < kCells; ++c) {
    const size_t page = static_cast<size_t>(c / kCellsPerPage);
    engine::GameObject* p = page < craftPages.size() ? world().get(craftPages[page]) : nullptr;
    if (!p) continue;
    const size_t at = static_cast<size_t>(c % kCellsPerPage);
    engine::GameObject* icon = p->child(at);
    // Counts follow the page's 12 icons, so candidate 15 uses child 3 of the second page for its
    // picture and child 15 for its count.
    engine::GameObject* count = p->child(at + kCellsPerPage);
    if (static_cast<size_t>(c) < h->listGemCraft.size()) {
      const GemData& g = h->listGemCraft[static_cast<size_t>(c)];
      if (icon) {
        showPicture(*icon, spriteOf(g.type), g.type);
        setScale(*icon, 0.7f);
      }
      setText(count, "x" + std::to_string(g.amount));
    } else {
      // The number as name makes a press on an empty icon harmless: gemIndex finds no gem and
      // craftAddGem returns.
      if (icon) showPicture(*icon, "", std::to_string(c));
      setText(count, "");
    }
  }
  if (engine::GameObject* b = world().get(board))
    if (engine::GameObject* out = b->child(kOutputCircle)) out->setActive(false);
}

// ---- Player actions ----

void BagController::bagInfo(engine::ObjectHandle g) {
  engine::GameObject* cell = world().get(g);
  HeroController* h = heroes();
  if (!cell || !h) return;
  // The cell's name is the key to its stack, which works because drawBagCell names filled cells by
  // type.
  const auto stack = std::find_if(h->bagData.begin(), h->bagData.end(),
                                  [&](const GemData& d) { return d.type == cell->name(); });
  if (stack == h->bagData.end()) return;  // an empty cell carries its number
  if (engine::GameObject* page = cell->parent())
    for (engine::GameObject* other : page->children()) setHighlight(*other, 0);
  // Lit after its page was cleared, since the pressed cell is among the children just reset.
  setHighlight(*cell, kSelected);

  setText(world().get(detailText), stack->info);
  const std::string sprite = spriteOf(stack->type);
  const bool gem = idPart(stack->type, 0) == "Gem";
  if (engine::GameObject* icon = world().get(detailIcon)) {
    // Passing the icon's current name back keeps it unchanged; only grid icons and bench circles
    // use their names to carry data.
    showPicture(*icon, sprite, icon->name());
    setScale(*icon, gem ? 1.f : 0.6f);
  }
  if (engine::GameObject* third = world().get(detailThird))
    showPicture(*third, gem ? "Sprites\\Skill\\" + kindName("Skill", stack->type) : sprite,
                third->name());
  playSound(world(), kSoundButton);
}

void BagController::craftAddGem(engine::ObjectHandle g) {
  const int i = gemIndex(nameOf(g));
  if (i < 0) return;
  // The next level of a third-level gem would be another element's first.
  if (isLastLevel(i)) {
    logBag(core::StaticVar::gemID[static_cast<size_t>(i)] + " has no next level to craft");
    return;
  }
  engine::GameObject* b = world().get(board);
  if (!b) return;
  const std::string& gem = core::StaticVar::gemID[static_cast<size_t>(i)];
  const std::string& next = core::StaticVar::gemID[static_cast<size_t>(i + 1)];
  // For gem index 3, circles 0 to 2 show gem 3 and the output circle shows gem 4. This only sets
  // pictures and names: nothing leaves the bag until craftGem commits.
  for (int k = 0; k < kBoardCircles; ++k) {
    engine::GameObject* circle = b->child(static_cast<size_t>(k));
    if (!circle) continue;
    const std::string name = kindName("GemCircle", k == kOutputCircle ? next : gem);
    showPicture(*circle, "Sprites\\GemCircle\\" + name, name);
  }
  playSound(world(), kSoundButton);
  game::setTutorial(game::first_play::kBench);
}

void BagController::craftGem(engine::ObjectHandle g) {
  engine::GameObject* b = world().get(g);
  // The first input circle alone tells which gem is on the bench, because craftAddGem gives all
  // three inputs the same one.
  engine::GameObject* first = b ? b->child(0) : nullptr;
  if (!first) return;
  const std::string& n = first->name();
  if (n.size() < 4) return;  // an empty bench: its circles carry numbers
  // Turns the circle's name back into a gem id: GemCircle_Fire_Level1 becomes Gem_Fire_Level1,
  // which gemIndex can look up.
  const std::string gem = "Gem_" + std::string(idPart(n, 1)) + "_" + std::string(idPart(n, 2));
  const int a = gemIndex(gem);
  if (a < 0 || isLastLevel(a)) {
    logBag("the bench holds \"" + n + "\", which crafts into no gem");
    return;
  }
  // isCraft stays set from a successful commit until reloadCraft, so a second press during the
  // effects cannot spend twice. The stock is checked again because the bag may have changed since
  // the gem was put on the bench.
  if (isCraft || !checkGem(a, kGemSet)) return;
  core::SaveGame* save = engine::required<core::SaveGame>("BagController::craftGem");
  if (!save) return;
  // Checked ahead of the commit so the player gets a notice about the gold instead of a press that
  // silently fails.
  if (save->profile().coin < kCraftPrice) {
    notice("You don't have enough 1000 gold !!!");
    return;
  }
  // Gold, gems and the mission count in one commit, from the profile at the press.
  const std::string& made = core::StaticVar::gemID[static_cast<size_t>(a + 1)];
  if (!save->commit("craft gem " + made, [a](core::Profile& p) { return heroes::craftGem(p, a); }))
    return;
  // Set only once the commit has gone through; after a failed one the bench stays usable and no
  // effect runs.
  isCraft = true;
  game::missions::refreshPanel();
  loadBagUI();
  loadCraftUI();
  if (engine::GameObject* fx = world().get(craftEffect)) fx->setActive(true);
  if (engine::GameObject* image = world().get(receivedImage))
    showPicture(*image, "Sprites\\Gem\\" + made, image->name());
  // Both follow-ups are called by their registered operation names, so renaming an operation in
  // the constructor means changing it here too.
  invoke("craftReceived", kReceivedAfter);
  invoke("reloadCraft", kResetAfter);
  game::setTutorial(game::first_play::kCraft);
}

void BagController::craftReceived() {
  // A player who left the bench has had the gem already; the panel would greet them later.
  const engine::GameObject* bench = world().get(craftPanel);
  // Without a wired bench there is nothing to judge by, and the panel opens.
  if (bench && !bench->activeInHierarchy()) return;
  if (engine::GameObject* p = world().get(receivedPanel)) p->setActive(true);
}

void BagController::clearBoard() {
  engine::GameObject* b = world().get(board);
  if (!b) return;
  // The names "0", "1" and so on mark the bench as empty: craftGem stops at a first circle whose
  // name is shorter than four characters.
  for (size_t k = 0; k < b->childCount(); ++k) showPicture(*b->child(k), "", std::to_string(k));
}

void BagController::reloadCraft() {
  clearBoard();
  loadBagUI();
  loadCraftUI();
  // Released last, after the circles are cleared and the grids redrawn, so a new craft starts from
  // a bench that matches the bag.
  isCraft = false;
}

void BagController::sellectHero(const std::string& heroId) {
  if (HeroController* h = heroes()) h->sellectHero(heroId);
}

void BagController::sellectSwitch() {
  playSound(world(), kSoundButton);
  HeroController* h = heroes();
  if (!h || !h->archerData) {
    logBag("the gem picker asked for with no hero shown");
    return;
  }
  const ArcherData& hero = *h->archerData;
  // Gems count in sets of three against rareLevel. At rareLevel 2, three entries make one set and
  // the picker opens; six make two and the notice appears instead.
  if (static_cast<int>(hero.gem.size() / 3) < hero.rareLevel) {
    // Open, the picker turns the information panel to its gem view; it is filled here.
    if (engine::GameObject* picker = world().get(gemPicker)) picker->setActive(true);
    h->loadInfo_2UI();
  } else {
    notice("You need to unlock more skills to install more jewels !!!");
  }
}

void BagController::switchAddGem(const std::string& gemName) {
  const int i = gemIndex(gemName);
  HeroController* h = heroes();
  if (i < 0 || !h || !h->archerData) return;
  // Tested before the switch so that a short stock leads to the notice and leaves the hero
  // untouched.
  if (!checkGem(i, kGemSet)) {
    notice("You have not enough 3 jewels of the same type !!!");
    return;
  }
  playSound(world(), kSoundButton);
  h->switchGem(h->archerData->id, gemName, -3);
  game::setTutorial(game::first_play::kGemSet);
}

void BagController::switchRemoveGem(const std::string& gemName) {
  HeroController* h = heroes();
  if (!h || !h->archerData) return;
  // Removal passes 1 where switchAddGem passes -3, so the sign tells the hero controller which way
  // the gems move. Neither a stock check nor a tutorial step applies here.
  h->switchGem(h->archerData->id, gemName, 1);
}

// ---- Bag changes ----

bool BagController::addGem(int i, int count) {
  HeroController* h = heroes();
  // Without a hero controller nothing is stored and the answer is false; both grids are redrawn
  // whether or not the change was kept.
  const bool stored = h && h->addGem(i, count);
  loadBagUI();
  loadCraftUI();
  return stored;
}

bool BagController::addGemDown(int i, int count) {
  HeroController* h = heroes();
  const bool stored = h && h->addGemDown(i, count);
  loadBagUI();
  loadCraftUI();
  return stored;
}

bool BagController::checkGem(int i, int count) const {
  const HeroController* h = heroes();
  // Answers false when there is no hero controller, so craftGem and switchAddGem refuse instead of
  // going on without a stock check.
  return h && h->checkGem(i, count);
}

void BagController::addItem(int /*i*/, int /*count*/) {
  // Both arguments are ignored, so a call only refreshes the two grids.
  loadBagUI();
  loadCraftUI();
}

void BagController::addItemDown(int i, int count) {
  // Passed on to the hero controller, unlike addItem; no result comes back, so callers cannot tell
  // from this call whether anything changed.
  if (HeroController* h = heroes()) h->addItemDown(i, count);
  loadBagUI();
  loadCraftUI();
}

}  // namespace heroes
