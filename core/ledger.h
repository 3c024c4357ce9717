// The ledger: the one way the player's profile changes. Each operation edits a copy of the
// profile; every key it changed is written, with a line naming its cause, in one transaction of
// the save, and the profile in memory becomes the copy only once that transaction is committed.
// A kill at any moment leaves the save as it was before the operation or as it is after.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/profile.h"

namespace engine {
class SettingsStore;
}

namespace core {

enum class Currency { Gold, Diamond };

class Ledger {
 public:
  using Change = std::function<bool(Profile&)>;

  Ledger(engine::SettingsStore& store, Profile profile);

  const Profile& profile() const { return profile_; }
  engine::SettingsStore& store() const { return store_; }

  /// Applies `change` to a copy of the profile and commits what it changed, with `cause`. False,
  /// with the save and the profile as they were, when `change` refuses (returns false), when it
  /// would leave a balance below zero, touch a key that could not be read, or the save refuses
  /// the transaction. A change that changes nothing commits nothing and returns true.
  bool commit(std::string_view cause, const Change& change);

  /// Reads the profile again from the save (after the save was replaced under it).
  void reload();

  /// Operations committed in this run.
  int64_t commits() const { return commits_; }

 private:
  engine::SettingsStore& store_;
  Profile profile_;
  int64_t commits_ = 0;
  bool changing_ = false;  // a change is running: a commit from inside it is refused
};

// Building blocks of operations, on the copy a change is given.

/// Takes `amount` (at least 0) from the purse; false, and nothing taken, when it is short.
bool spend(Profile& p, Currency c, int64_t amount);
/// Adds `amount` (at least 0) to the purse, held to the save's range with one log line.
void earn(Profile& p, Currency c, int64_t amount);
/// Adds `delta` to a mark (created at 0 when absent), held to 0 and the save's range.
void addToMark(Profile& p, std::string_view key, int64_t delta);
/// Raises a mark to `value` (created when absent); a higher value stays.
void raiseMark(Profile& p, std::string_view key, int64_t value);
/// Sets a mark, held to 0 and the save's range.
void setMark(Profile& p, std::string_view key, int64_t value);
/// Adds `delta` to the gem stack at bag position `index`; false when there is no such stack or
/// the stack would fall below zero.
bool addGems(Profile& p, int index, int64_t delta);

}  // namespace core
