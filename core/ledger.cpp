// Committing profile changes to the save, one transaction and one journal line each.
#include "core/ledger.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/bounded.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace core {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTag = "LEDGER";
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();

// 64-bit FNV-1a: enough to tell in the journal which text a key was left holding.
std::string digest(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Needs 18 bytes: the '#', 16 hex digits and the terminator.
  char buf[20];
  std::snprintf(buf, sizeof buf, "#%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// A count as the journal shows it: null for a mark that is absent.
Json countValue(const Profile& p, std::string_view key) {
  const auto v = storedCount(p, key);
  // A default Json is null, which keeps an absent mark distinct from one that holds 0.
  return v ? Json(*v) : Json();
}

// The journal line: the cause, and per key its count before and after, or the digest of the
// text it now holds.
std::string journalLine(std::string_view cause, const Profile& before, const Profile& after,
                        const std::vector<std::string>& keys) {
  Json changes = Json::object();
  for (const std::string& key : keys) {
    if (isProfileTextKey(key))
      changes[key] = digest(storedText(after, key));
    else
      changes[key] = Json::array({countValue(before, key), countValue(after, key)});
  }
  return Json{{"cause", std::string(cause)}, {"changes", std::move(changes)}}.dump();
}

// Returns a reference, so spend and earn write straight into the profile they were given.
int32_t& purse(Profile& p, Currency c) {
  return c == Currency::Gold ? p.coin : p.diamond;
}

}  // namespace

Ledger::Ledger(engine::SettingsStore& store, Profile profile)
    : store_(store), profile_(std::move(profile)) {}

bool Ledger::commit(std::string_view cause, const Change& change) {
  // A commit from inside another's change would be written over by the outer one's copy.
  if (changing_) {
    engine::logError(kTag, std::string(cause) + " refused: it was asked for inside another " +
                               "operation's change, whose copy would undo it");
    assert(!"a ledger commit inside another commit's change");
    return false;
  }
  Profile next = profile_;
  changing_ = true;
  // The change edits only the copy, so a refusal needs no undoing: `next` is simply dropped.
  const bool go = change(next);
  changing_ = false;
  if (!go) return false;
  // Checked on the result, so it also catches a change that edits the balances directly instead of
  // through spend.
  if (next.coin < 0 || next.diamond < 0) {
    engine::logError(kTag, std::string(cause) + " refused: it would leave the purse below zero");
    return false;
  }
  const std::vector<std::string> keys = changedKeys(profile_, next);
  // Leaves before the transaction opens, so an operation without effect adds no journal line and
  // does not raise commits_.
  if (keys.empty()) return true;
  for (const std::string& key : keys) {
    // One unreadable key refuses the whole operation, and all keys are checked before the first
    // write.
    if (profile_.unreadable.count(key)) {
      engine::logError(kTag, std::string(cause) + " refused: \"" + key +
                                 "\" could not be read and is kept as stored");
      return false;
    }
  }
  engine::StoreTransaction group(store_);
  bool written = true;
  // The && stops writing at the first failure; the journal line below is then skipped as well.
  for (const std::string& key : keys) written = written && writeProfileKey(store_, next, key);
  // Must run while profile_ still holds the old state, since the line records each count before
  // and after.
  written = written && store_.appendJournal(journalLine(cause, profile_, next, keys));
  if (!written || !group.commit()) {
    engine::logError(kTag, std::string(cause) + " not committed: the save refused it; nothing " +
                               "of it is kept");
    return false;
  }
  // Moved in only after the group has committed, so memory never runs ahead of the save. Nothing
  // may read `next` after this.
  profile_ = std::move(next);
  ++commits_;
  return true;
}

void Ledger::reload() {
  // Replaces the whole profile in memory; commits_ keeps counting across it.
  profile_ = readProfile(store_);
}

bool spend(Profile& p, Currency c, int64_t amount) {
  int32_t& balance = purse(p, c);
  // A negative amount is refused because subtracting it would add money. Past this test amount
  // lies between 0 and balance, so the narrowing below loses nothing; spending 100 of 100 leaves
  // 0.
  if (amount < 0 || balance < amount) return false;
  balance = static_cast<int32_t>(balance - amount);
  return true;
}

void earn(Profile& p, Currency c, int64_t amount) {
  int32_t& balance = purse(p, c);
  // A negative amount counts as 0, so earn can never take money. The sum is made in 64 bits, so a
  // full purse stays at the int maximum instead of wrapping.
  balance = storedInt(int64_t{balance} + std::max<int64_t>(amount, 0),
                      c == Currency::Gold ? "\"Coin\"" : "\"Diamond\"");
}

void setMark(Profile& p, std::string_view key, int64_t value) {
  // Held before the cast to int32_t, which would otherwise change the number silently.
  const int64_t held = std::clamp<int64_t>(value, 0, kMost);
  if (held != value)
    engine::logError(kTag, "\"" + std::string(key) + "\" would be " + std::to_string(value) +
                               "; it is " + std::to_string(held));
  p.marks.insert_or_assign(std::string(key), static_cast<int32_t>(held));
}

void addToMark(Profile& p, std::string_view key, int64_t delta) {
  // The sum goes through setMark's limits: a mark at 2 with a delta of -5 would be -3, so it is
  // logged and stored as 0.
  setMark(p, key, int64_t{p.mark(key)} + delta);
}

void raiseMark(Profile& p, std::string_view key, int64_t value) {
  // The hasMark test lets an absent mark through even when `value` is 0, so the mark still gets
  // created.
  if (p.hasMark(key) && p.mark(key) >= value) return;
  setMark(p, key, value);
}

bool addGems(Profile& p, int index, int64_t delta) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= p.gemBag.size()) return false;
  GemData& stack = p.gemBag[static_cast<size_t>(index)];
  const int64_t next = int64_t{stack.amount} + delta;
  // The two ends differ: falling below zero refuses the change and leaves the stack alone, while
  // passing the int maximum is held there and still succeeds. A stack that reaches 0 stays in the
  // bag, so the positions of the others do not shift.
  if (next < 0) return false;
  stack.amount = storedInt(next, "the amount of bag entry " + std::to_string(index));
  return true;
}

}  // namespace core
