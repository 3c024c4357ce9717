// HeroController: the hero screens' view of the roster, levels and tiers, and the gems set into
// heroes. The truth is the player's profile: the lists here are copies rebuilt from it, and
// every change is one ledger commit of an operation of hero_deals.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/archer_data.h"
#include "core/gem_data.h"
#include "engine/object/component.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "engine/time/routine.h"
#include "heroes/hero_screen_refs.h"

namespace core {
class SaveGame;
}

namespace heroes {

class BagController;

// The records live beside the save; this layer works on them.
using core::ArcherData;
using core::GemData;
using core::idPart;

class HeroController : public engine::Component, public engine::SingleInstance<HeroController> {
 public:
  HeroController();

  /// Every hero in stored order: copies of the profile's records, for the screens.
  std::vector<std::shared_ptr<ArcherData>> heroListData;
  /// The owned heroes in stored order: the same records as in heroListData.
  std::vector<std::shared_ptr<ArcherData>> heroListOwn;
  std::string heroChoose;
  /// The hero shown in the information panel; null until one is shown, kept when it closes.
  std::shared_ptr<ArcherData> archerData;
  std::vector<GemData> gemData;
  std::vector<GemData> itemData;
  std::vector<GemData> bagData;
  std::vector<GemData> listGemCraft;

  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// Redrawn after gems move; the menu has one, the battles none.
    engine::Wired<BagController> bag;
  };
  Wiring wiring;

  /// Claims the instance; a second controller removes its own object.
  void awake() override;
  /// Runs init(): the roster is this controller's own to load, whatever else the screen has.
  void start() override;

  /// The hero screens of the current screen, set by its builder; none by default.
  void setScreen(HeroScreenRefs refs) { screen_ = std::move(refs); }
  const HeroScreenRefs& screen() const { return screen_; }

  // Roster.

  /// Refreshes stored stats on a new data version and takes the chosen hero and the bag from
  /// the profile now, and the roster 0.2 s later.
  void init();
  void loadHeroOwnUI();
  /// Refreshes stored stats on a new data version (one commit), then rebuilds both hero lists
  /// from the profile.
  void loadHeroOwnData();
  /// Fills the hero list's cards, each from the record named like the card (a record built
  /// without data when none is); nothing without a hero list.
  void loadHeroPanelUI();
  /// Opens the information panel on owned hero `name`, when the screen has the panel.
  void loadHeroInfoUI(const std::string& name);
  /// The level, its stats and gains, and the level and tier boxes of the information panel.
  void loadRight_1(const ArcherData& data);
  /// The gem view: nine slots and the skill badges.
  void loadRight_2(const ArcherData& data);
  /// The gem picker: the bag on two pages and the shown hero's slots, named after their gems.
  void loadInfo_2UI();
  /// The hero whose portrait the information panel shows; empty when none is.
  std::string shownHero() const;
  /// Makes `name` the chosen hero (one commit) and refills the cards; nothing when it is
  /// chosen already.
  void sellectHero(const std::string& name);
  /// Pays the next level's gold price and raises the level (at most 10), in one commit.
  void levelUp(const std::string& name);
  /// Pays the tier price and unlocks one more skill slot (at most highestTier()), in one commit.
  void tierUp(const std::string& name);

  /// Icon of skill slot `k` (0 to 2): locked beyond the tier, the skill's own, or an empty one.
  static std::string skillIcon(const ArcherData& data, int k);
  /// Gold price of the level after `level`, as heroes::levelPrice.
  static std::optional<int> levelPrice(int level);

  /// The profile's chosen hero, when owned: the record battle code fights with; a record built
  /// without data when none matches.
  ArcherData chosenHero() const;
  /// First record with `id` in heroListData, or null.
  std::shared_ptr<ArcherData> findHero(std::string_view id) const;
  /// False when the stored roster could not be read in full: it is then kept as stored and no
  /// change to a hero is made.
  bool rosterWritable() const;

  // Gems.

  /// The amount at bag index `i` of a readable bag is at least `count`.
  bool checkGem(int i, int count) const;
  /// Adds `count` gems at bag index `i`, as a commit of its own; false when not kept. An
  /// operation that pays or gives more calls grantGems() inside its own commit instead.
  bool addGem(int i, int count);
  /// Takes `count` gems off bag index `i`, as a commit of its own; refused when fewer are there.
  bool addGemDown(int i, int count);
  /// Rebuilds gemData and bagData from the profile (stacks above 0, bag order), and an empty
  /// itemData.
  void loadBagData();
  /// Puts a set of three gems `gemName` from the bag into hero `heroId` (i == -3) or takes one
  /// out and returns `i` of them to the bag, in one commit, then refreshes the screens.
  void switchGem(const std::string& heroId, const std::string& gemName, int i);
  /// One skill per set of three: the gems at positions 0, 3, 6, ... of the sorted list.
  static std::vector<std::string> caculatorSkill(const ArcherData& data);
  /// The effect chance in percent of one skill; 0 for an element or level not in the table.
  static int caculatorGemNumeral(std::string_view skill);
  /// Items are kept in the store but nothing consumes them: the list is written back as read.
  bool addItem(int i, int count);
  bool addItemDown(int i, int count);

 private:
  static constexpr int kSoundButton = 0;
  static constexpr int kSoundUpgrades = 18;

  /// On a new data version, the stored stats follow the built-in table (one commit).
  void refreshStats();
  void moveGems(const std::string& heroId, const std::string& gemName, int i);
  bool rewriteItems();
  void afterUpgrade(const std::string& id, bool tutorialStep);
  std::string nameArg(const engine::Value& arg) const;
  /// Quiet while the game is paused.
  void playSound(int index);
  /// The first upgrade effect not showing, on for a second.
  void playUpgradeEffect();
  engine::Routine hideUpgradeEffect(engine::ObjectHandle effect);
  /// Redraws the bag screen after gems moved.
  void refreshBag();
  void fillCard(const HeroCardRefs& card, const std::vector<std::string>& owned);
  /// Sprite of gem slot `k`: the gem set there, a free slot, or a locked one beyond capacity.
  static std::string gemCircle(const ArcherData& data, int k);

  HeroScreenRefs screen_;
};

}  // namespace heroes
