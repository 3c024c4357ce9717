// The ledger operations the crash-safety test stops at every write: one row each, with what
// the save must hold for the operation to go through.
#pragma once

#include <functional>
#include <vector>

#include "core/ledger.h"

namespace engine {
class SettingsStore;
}

namespace crash_safety {

struct Operation {
  const char* name;
  /// Prepares a save with the first-run values (more gold, gems...); may be empty.
  std::function<void(engine::SettingsStore&)> setup;
  core::Ledger::Change change;
};

const std::vector<Operation>& operations();

}  // namespace crash_safety
