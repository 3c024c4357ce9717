// MissionController: the missions panel of the menu: the day's daily missions and the
// achievements, their progress, claims, the reward popup and the reward's flight to its counter.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ledger.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "game/mission_store.h"
#include "game/mission_tables.h"
#include "game/views.h"

namespace core {
class PrefapsList;
}

namespace ui {

class Counters;
class RewardEffects;

/// Lives on the menu's controllers object: the rewards' fly-to pieces report landing to it. A
/// claim is committed whole at the press; the pieces only run the shown counter up to it.
///
/// Layout: `missionPanel` child 3/0 holds the ten daily entries (by daily kind), child 4/0 the
/// sixteen achievement entries (by achievement kind). An entry's content (entry/0) has the
/// name (0), the bar (1/0, an Image filled to the progress) with its label (1/0/0), and the
/// reward area (2): icons 0 to 2 by reward type with their labels (type/0/0), the in-progress
/// marker (2/3, its label a Text below it, 2/3/1 a mark shown once the entry is done for good)
/// and the claim button (2/4, its label a Text below it), named with the
/// kind's position from 1 after an "_". `receiveMissionPanel` child 0 is the popup card; 0/0/0/0
/// holds the reward slots (7 gold, 8 diamonds), each with its amount at slot/2/0.
class MissionController : public engine::Component,
                          public engine::SingleInstance<MissionController>,
                          public game::MissionView {
 public:
  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// The counters the rewards fly to, and the fly-to effects.
    engine::Wired<Counters> counters;
    engine::Wired<RewardEffects> effects;
    /// The fly-to templates and pools.
    engine::Wired<core::PrefapsList> prefabs;
  };
  Wiring wiring;

  MissionController();
  ~MissionController();
  void missionsChanged(bool dayDrawn) override {
    if (dayDrawn)
      checkDate();
    else
      loadMission();
  }

  engine::ObjectHandle missionPanel;
  engine::ObjectHandle receiveMissionPanel;
  /// Shown while something can be claimed: the menu button's dot and one per list; any may be
  /// null.
  engine::ObjectHandle missionNotice, dailyNotice, groupNotice;

  /// Save key of the day record.
  const std::string date = std::string(game::missions::kDateKey);
  /// Today as checkDate() last read it, "dd:MM:yyyy"; empty until read.
  std::string dateString;
  /// The day's four daily kinds.
  std::array<int, game::missions::kDailyShown> dailyInt{-1, -1, -1, game::missions::kCompleteAll};
  std::array<std::string, game::missions::kDailyKinds> keyDailyMission, keyProcessDailyMission;
  std::array<std::string, game::missions::kGroupKinds> keyGroupMission, keyProcessGroupMission;
  std::vector<std::vector<game::GroupMission>> listDailyMission, listGroupMission;

  /// Claims the instance; a second controller removes its own object.
  void awake() override;
  /// The level lists, then the daily draw, which fills both lists.
  void start() override;
  /// The counters show the whole purse: what was still to fly is shown at once.
  void onDestroy() override;

  /// Every kind's level list from the built-in tables.
  void loadDatalistGroupMission();
  /// Today's four daily kinds (drawn on a new day, wiping yesterday's counters), the
  /// achievement counters created, in one commit; both lists filled. Nothing when the clock
  /// cannot be read or the commit is refused.
  void checkDate();
  /// Both lists, and the notice dots.
  void loadMission();
  /// Each fills one list; true when one of its shown missions can be claimed.
  bool loadDailyMission();
  bool loadGroupMission();

  /// Daily kind `key` (only one of today's) grows by, or is set to, `value`, one commit each;
  /// lists reload.
  void eventDailyMission(int key, int value);
  void setEventDailyMission(int key, int value);
  /// Achievement kind `key` grows by, or is set to, `value`; lists reload.
  void eventGroupMission(int key, int value);
  void setEventGroupMission(int key, int value);
  /// Claims the current level of the kind named by claim button `g`, when it is complete and
  /// not yet claimed: claim and reward are one commit ("claim mission <key> level <n>"), then
  /// the popup opens and the pieces fly to show it.
  void receiveDailyMission(engine::ObjectHandle g);
  void receiveGroupMission(engine::ObjectHandle g);
  /// The reward popup showing `value` in the slot of `currency`; a reward that paid nothing
  /// (nullopt) shows no slot.
  void receive(std::optional<core::Currency> currency, int value);

  /// Claimed gold or diamonds, already in the purse, not yet shown on its counter.
  int owed(core::Currency currency) const;

  static constexpr float kPopupSeconds = 0.7f;
  static constexpr float kFlyDelay = 0.2f;

 private:
  void claim(game::missions::Family family, engine::ObjectHandle g);
  bool fillEntry(engine::GameObject* entry, const game::GroupMission& level,
                 const game::missions::Counts& counts);
  void progress(game::missions::Family family, int key, int value, bool set);
  /// Flies a committed reward to its counter, which holds it back until the pieces land.
  void fly(core::Currency currency, int value);
  engine::Routine flyInTurn(core::Currency currency);
  bool launch(core::Currency currency, int value);
  bool piecesOut(core::Currency currency) const;
  void showAtOnce(Counters& counters, core::Currency currency, int value);
  void landed(engine::ObjectHandle piece, core::Currency currency);

  // By currency (Gold, Diamond): claimed and waiting to fly, flying, and whether a flight is
  // under way.
  std::array<int, 2> waiting_{0, 0};
  std::array<int, 2> inFlight_{0, 0};
  std::array<bool, 2> flying_{false, false};
  bool clockLogged_ = false;
};

}  // namespace ui
