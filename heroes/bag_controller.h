// BagController: the gem bag grid and its detail box, the crafting bench, hero choice from
// the hero list, the gem picker's buttons, and the bag changes other screens make.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/value.h"
#include "engine/object/wiring.h"
#include "heroes/hero_deals.h"

namespace heroes {

class HeroController;

/// Operations bound to buttons take the pressed object: Button::argument holds the pressed
/// object's handle (a name as text works as well, for code and scripts). Registered by name:
/// "init", "loadBagUI", "loadCraftUI", "bagInfo", "craftAddGem", "craftGem", "craftReceived",
/// "reloadCraft", "sellectHero", "sellectSwitch", "switchAddGem", "switchRemoveGem".
///
/// Layout the screen hands over (every reference may be null: that part is then skipped):
/// - bagPages: two pages of 12 cells; a cell's own Image is its highlight, child 0 its icon
///   (Image), child 1 its count (Text).
/// - craftPages: two pages of 12 icons (Image) followed by their 12 counts (Text).
/// - board: four circles (Image), three inputs then the output.
class BagController : public engine::Component, public engine::SingleInstance<BagController> {
 public:
  static constexpr int kCells = 24;
  static constexpr int kCellsPerPage = 12;
  static constexpr int kCraftPrice = heroes::kCraftPrice;

  engine::ObjectHandle bagPanel;    // the bag grid and the detail box
  engine::ObjectHandle craftPanel;  // the crafting bench
  engine::ObjectHandle heroPanel;   // the hero list (cards named by hero id)
  /// The gem picker inside the hero information panel, opened by sellectSwitch.
  engine::ObjectHandle gemPicker;
  bool isCraft = false;

  std::vector<engine::ObjectHandle> bagPages;
  engine::ObjectHandle detailText;   // Text: the stack's description
  engine::ObjectHandle detailIcon;   // Image: the stack's picture
  engine::ObjectHandle detailThird;  // Image: a gem's skill icon, else the picture again
  std::vector<engine::ObjectHandle> craftPages;
  engine::ObjectHandle board;
  engine::ObjectHandle craftEffect;    // shown while a craft runs
  engine::ObjectHandle receivedPanel;  // shown 1 s into a craft
  engine::ObjectHandle receivedImage;  // Image: the crafted gem

  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// The bag is the roster's: every read and change of it goes through the hero controller.
    engine::Wired<HeroController> heroes;
  };
  Wiring wiring;

  BagController();

  /// Claims the instance; a second controller removes its own object.
  void awake() override;
  /// Runs init().
  void start() override;
  /// The developer key "0": 100 of every Ice, Nature, Earth and Light gem, in one commit.
  void update() override;

  // Screen set-up and drawing.

  /// Reloads the bag, then draws whichever of the grid and the bench exist.
  void init();
  void loadBagUI();
  /// Rebuilds the craft candidates and redraws the craft grid; hides the output circle.
  void loadCraftUI();

  // Player actions (`g` is the pressed object).

  /// A bag cell: its stack in the detail box, the cell highlighted.
  void bagInfo(engine::ObjectHandle g);
  /// A craft-grid icon: that gem onto the bench's three inputs, its next level as output.
  void craftAddGem(engine::ObjectHandle g);
  /// The craft button; `g` is the board. Three gems and 1000 gold become one of the next level,
  /// in one commit at the press; the effects after it only show what is kept already.
  void craftGem(engine::ObjectHandle g);
  void craftReceived();
  /// Empties the bench, redraws both grids and allows the next craft.
  void reloadCraft();
  void sellectHero(const std::string& heroId);
  /// Opens the gem picker when the shown hero has a free gem set slot.
  void sellectSwitch();
  /// Puts a set of three of gem `gemName` into the shown hero.
  void switchAddGem(const std::string& gemName);
  /// Takes a set of gem `gemName` off the shown hero.
  void switchRemoveGem(const std::string& gemName);

  // Bag changes for other screens (bag index as in StaticVar::gemID).

  /// Adds `count` gems at bag index `i` (a commit of its own) and redraws both grids; false when
  /// not kept. Operations that give more call grantGems() inside their own commit.
  bool addGem(int i, int count);
  bool addGemDown(int i, int count);
  bool checkGem(int i, int count) const;
  /// Items change nothing yet; both redraw.
  void addItem(int i, int count);
  void addItemDown(int i, int count);

 private:
  std::string nameOf(const engine::Value& arg) const;
  std::string nameOf(engine::ObjectHandle h) const;
  HeroController* heroes() const;
  void drawBagCell(engine::GameObject& cell, int c, const std::string& type, int amount);
  void clearBoard();
};

}  // namespace heroes
