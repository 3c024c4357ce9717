// The soak's battle count, its screen changes and its memory readings.
#include "app/soak.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/dont_destroy_onload.h"
#include "engine/log.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"

namespace app {

namespace {
// Long enough to see the result panel come up and its coins start to count; short enough
// that the player never presses on by itself.
constexpr double kResultSeconds = 1.5;
// Counted from when the menu was asked for, so time spent loading it is part of this.
constexpr double kMenuSeconds = 1.0;
// Levels count from 0, so after 299 comes 0 again.
constexpr int kLastLevel = 299;

bool startsWith(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}
}  // namespace

// "VmRSS:   51234 kB" gives 51234. The blanks are skipped by hand because from_chars does not skip
// them; a missing, negative or overflowing number gives nullopt.
std::optional<long> parseResidentKb(std::string_view status) {
  const size_t at = status.find("VmRSS:");
  if (at == std::string_view::npos) return std::nullopt;
  size_t p = at + 6;
  while (p < status.size() && (status[p] == ' ' || status[p] == '\t')) ++p;
  long kb = 0;
  const auto [end, ec] = std::from_chars(status.data() + p, status.data() + status.size(), kb);
  if (ec != std::errc() || end == status.data() + p || kb < 0) return std::nullopt;
  return kb;
}

std::optional<long> residentKb() {
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return parseResidentKb(text);
}

// With a base of 50000 kB, 54000 still holds and 56000 does not.
bool soakMemoryHeld(long base, long last) {
  return static_cast<double>(last) <= static_cast<double>(base) * (1 + kSoakGrowthAllowed);
}

Soak::Soak(int battles, std::function<void(int)> finish)
    : battles_(battles), finish_(std::move(finish)) {
  useHooks(engine::kHookUpdate);
  engine::setEventListener([this](std::string_view line) { onEvent(line); });
}

Soak::~Soak() {
  // The listener captured this object, so it must not outlive it.
  engine::setEventListener({});
}

void Soak::onEvent(std::string_view line) {
  if (done_) return;
  if (startsWith(line, "battle: "))
    battleEnded(true);
  else if (startsWith(line, "hunt: "))
    battleEnded(false);
}

void Soak::battleEnded(bool campaign) {
  // The phase leaves Battle below, so a second result line from the same battle is not counted.
  if (phase_ != Phase::Battle) return;
  ++played_;
  const std::optional<long> kb = residentKb();
  // A failed reading is logged as "?" and leaves lastKb_ at the last one that worked.
  if (kb) {
    lastKb_ = kb;
    if (played_ == kSoakBaseBattle) baseKb_ = kb;
  }
  engine::emitEvent("soak: battle=" + std::to_string(played_) +
                    " rss=" + (kb ? std::to_string(*kb) : std::string("?")) + " kB");
  // Every campaign battle goes on to the next level, won or lost, round to the first after
  // the last: a soak is for covering every level's enemies, not for progress.
  if (campaign)
    if (auto* state = engine::required<core::DontDestroyOnload>("the soak's next level"))
      state->level = state->level >= kLastLevel ? 0 : state->level + 1;
  if (played_ >= battles_) {
    end();
    return;
  }
  phase_ = Phase::Result;
  phaseSince_ = world().clock().realTime();
}

// Moves from Start to Menu or Battle, then round through Result, Menu and Battle. Only
// battleEnded() leaves Battle; the other moves are made here, by screen and by time.
void Soak::update() {
  if (done_) return;
  engine::World& w = world();
  if (w.screens().loading()) return;
  const double now = w.clock().realTime();
  const std::string& screen = w.screens().current();
  if (phase_ == Phase::Start) {
    // The run opens on the menu, or straight on a battle with --level.
    if (screen == "Menu") {
      phase_ = Phase::Menu;
      phaseSince_ = now;
    } else if (screen == "Campaign" || screen == "BirdHunt") {
      phase_ = Phase::Battle;
      // A run opened on a campaign battle goes to the hunt next, and the other way round. From the
      // menu the flag is still false, so the campaign comes first.
      nextIsHunt_ = screen == "Campaign";
    }
  } else if (phase_ == Phase::Result && now - phaseSince_ >= kResultSeconds) {
    phase_ = Phase::Menu;
    phaseSince_ = now;
    w.screens().load("Menu");
  } else if (phase_ == Phase::Menu && screen == "Menu" && now - phaseSince_ >= kMenuSeconds) {
    phase_ = Phase::Battle;
    w.screens().load(nextIsHunt_ ? "BirdHunt" : "Campaign");
    nextIsHunt_ = !nextIsHunt_;
  }
}

// Exit code 4 means memory grew too far. Fewer than 10 battles, or no usable readings, end with 0
// without a comparison; with exactly 10, base and last are the same reading.
void Soak::end() {
  done_ = true;
  int code = 0;
  if (played_ >= kSoakBaseBattle && baseKb_ && lastKb_) {
    const bool held = soakMemoryHeld(*baseKb_, *lastKb_);
    engine::emitEvent("soak: done battles=" + std::to_string(played_) +
                      " rss10=" + std::to_string(*baseKb_) + " kB rss" + std::to_string(played_) +
                      "=" + std::to_string(*lastKb_) + " kB" + (held ? "" : " grew"));
    if (!held) {
      engine::logError("SOAK", "resident memory grew from " + std::to_string(*baseKb_) +
                                   " kB after battle 10 to " + std::to_string(*lastKb_) +
                                   " kB, more than 10 %");
      code = 4;
    }
  } else {
    engine::emitEvent("soak: done battles=" + std::to_string(played_));
  }
  if (finish_) finish_(code);
}

Soak& startSoak(engine::World& world, int battles, std::function<void(int)> finish) {
  engine::GameObject& o = world.create("Soak");
  // The soak loads screens itself and has to live through each change to keep its count and phase.
  o.keepAcrossScreens();
  return o.addComponent<Soak>(battles, std::move(finish));
}

}  // namespace app
