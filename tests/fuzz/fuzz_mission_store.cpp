// Fuzz target: the stored mission values. The input's first line is the "DateMission" record;
// each following line is one counter in key order (for each achievement kind its claimed count,
// then its progress, then the same for the daily kinds): "i" and a number stores an integer,
// "f" a float, anything else the line as text. The profile is read from that store; every claim
// is then pressed until it pays no more, each press paying its whole reward into the store at
// once, and pressed again after a fresh read of the store: nothing may pay twice.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daily_record.h"
#include "core/prefaps_list.h"
#include "core/profile.h"
#include "game/mission_store.h"
#include "tests/fuzz/fuzz_game.h"
#include "ui/counters.h"
#include "ui/menu_controller.h"
#include "ui/mission_controller.h"
#include "ui/reward_effects.h"

namespace {

constexpr const char* kToday = "05:03:2026";

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (true) {
    const size_t cut = text.find('\n');
    out.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return out;
    text.remove_prefix(cut + 1);
  }
}

void store(fuzz::FuzzGame& game, const std::string& key, std::string_view line) {
  engine::SettingsStore& s = game.save().store();
  if (!line.empty() && (line[0] == 'i' || line[0] == 'f')) {
    int64_t v = 0;
    std::from_chars(line.data() + 1, line.data() + line.size(), v);
    line[0] == 'i' ? s.setInt(key, v) : s.setFloat(key, static_cast<double>(v) / 4);
    return;
  }
  s.setText(key, line);
}

// The purse as the store holds it.
int64_t purse(fuzz::FuzzGame& game) {
  const engine::SettingsStore& s = game.save().store();
  return s.getInt("Coin").value_or(0) + s.getInt("Diamond").value_or(0);
}

/// Presses kind k's claim button until a press pays nothing; what it paid.
int64_t claimAll(fuzz::FuzzGame& game, ui::MissionController& missions, engine::GameObject& b,
                 bool daily) {
  const int64_t before = purse(game);
  for (int press = 0; press < 16; ++press) {
    const int64_t now = purse(game);
    daily ? missions.receiveDailyMission(b.handle()) : missions.receiveGroupMission(b.handle());
    // Paid at the press, before any piece flies, in the store and the profile alike.
    fuzz::expect(purse(game) == int64_t{game.save().profile().coin} + game.save().profile().diamond,
                 "the store holds the purse the profile shows");
    game.world.step(1.f / 60);
    if (purse(game) == now) break;
  }
  return purse(game) - before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = lines(fuzz::asText(data, size));
  ui::MenuController::setDateReader([] {
    return std::optional<ui::MenuController::LocalDate>({5, 3, 2026});
  });
  fuzz::FuzzGame game;
  game.save().store().setInt("Coin", 0);
  game.save().store().setInt("Diamond", 0);

  std::vector<std::string> keys;
  for (const auto& k : game::missions::groupKeys()) keys.insert(keys.end(), {k, k + "Process"});
  for (const auto& k : game::missions::dailyKeys()) keys.insert(keys.end(), {k, k + "Process"});
  store(game, "DateMission", input[0]);
  for (size_t i = 1; i < input.size() && i <= keys.size(); ++i) store(game, keys[i - 1], input[i]);
  game.save().ledger()->reload();

  // The panel's screen has its counters, effects and templates; with no counter labels on it, a
  // claim's pieces have nowhere to fly and the claim shows at once.
  auto& missions = game.world.create("Missions").addComponent<ui::MissionController>();
  engine::GameObject& uiObject = game.world.create("UI");
  missions.wiring.counters.wire(uiObject.addComponent<ui::Counters>());
  missions.wiring.effects.wire(uiObject.addComponent<ui::RewardEffects>());
  missions.wiring.prefabs.wire(game.world.create("Prefabs").addComponent<core::PrefapsList>());
  missions.loadDatalistGroupMission();
  missions.checkDate();
  const auto stored = game::missions::readDayRecord(input[0]);
  const auto day = game::missions::readDayRecord(game.text("DateMission"));
  // A record of a day after today (the clock moved back) stays as it was; any other leaves
  // today's in its place.
  if (stored && core::isLaterDay(stored->date, kToday))
    fuzz::expect(day && day->date == stored->date, "a later day's record stays until that day");
  else
    fuzz::expect(day && day->date == kToday, "any stored day record leaves today's in its place");
  fuzz::expect(day->kinds == missions.dailyInt, "the controller keeps the day it stored");

  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < game::missions::kGroupKinds + game::missions::kDailyKinds; ++k) {
      const bool daily = k >= game::missions::kGroupKinds;
      const int kind = daily ? k - game::missions::kGroupKinds : k;
      engine::GameObject& b = game.world.create("Claim_" + std::to_string(kind + 1));
      const int64_t paid = claimAll(game, missions, b, daily);
      const auto& levels = (daily ? missions.listDailyMission
                                  : missions.listGroupMission)[static_cast<size_t>(kind)];
      int64_t most = 0;
      for (const auto& level : levels) most += level.value;
      fuzz::expect(paid <= most, "a kind never pays more than all its levels");
      fuzz::expect(round == 0 || paid == 0, "a claimed level never pays again");
      const std::string& key = daily ? game::missions::dailyKeys()[static_cast<size_t>(kind)]
                                     : game::missions::groupKeys()[static_cast<size_t>(kind)];
      const auto counts = game::missions::counts(game.save().profile(), key);
      fuzz::expect(counts.progress >= 0 && counts.claimed >= 0, "counts read as 0 or more");
    }
    // The next run reads every counter afresh from the store.
    game.save().ledger()->reload();
    missions.checkDate();
  }
  ui::MenuController::setDateReader(nullptr);
  return 0;
}
