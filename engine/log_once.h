// Which complaints an object has already made, so a lookup that fails every frame is told once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Per owner: a skeleton asked every frame for a bone its rig lacks logs the first time only.
class LogOnce {
 public:
  /// True the first time (`what`, `name`) comes since the last clear(); `what` says the kind
  /// of name ("bone", "slot", "clip"), so the same word may be told once as each.
  bool first(std::string_view what, std::string_view name) {
    for (const auto& [w, n] : told_)
      if (w == what && n == name) return false;
    told_.emplace_back(std::string(what), std::string(name));
    return true;
  }
  void clear() { told_.clear(); }

 private:
  // A handful of names at most: a list is quicker than a hash, and asks for no allocation.
  std::vector<std::pair<std::string, std::string>> told_;
};

}  // namespace engine
