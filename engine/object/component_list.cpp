// Slot-indexed component lists: constant-time join and leave, with holes while walked.
#include "engine/object/component_list.h"

#include <cassert>

namespace engine {

uint32_t newComponentKind() {
  static uint32_t last = 0;
  return ++last;
}

void ComponentList::add(Component& c, int32_t& slot) {
  assert(slot < 0 && "component is already in this list");
  slot = static_cast<int32_t>(entries_.size());
  entries_.push_back({&c, &slot});
}

void ComponentList::remove(int32_t& slot) {
  if (slot < 0) return;
  const auto i = static_cast<size_t>(slot);
  slot = -1;
  if (walks_ > 0) {
    // Moving the last member here now would make the walk skip it or visit it twice.
    entries_[i] = {nullptr, nullptr};
    holes_.push_back(static_cast<int32_t>(i));
    return;
  }
  if (i + 1 != entries_.size()) {
    entries_[i] = entries_.back();
    *entries_[i].slot = static_cast<int32_t>(i);
  }
  entries_.pop_back();
}

void ComponentList::fillHoles() {
  for (int32_t h : holes_) {
    while (!entries_.empty() && !entries_.back().component) entries_.pop_back();
    const auto i = static_cast<size_t>(h);
    if (i >= entries_.size()) continue;  // it went with the empty tail
    entries_[i] = entries_.back();
    *entries_[i].slot = h;
    entries_.pop_back();
  }
  holes_.clear();
  while (!entries_.empty() && !entries_.back().component) entries_.pop_back();
}

}  // namespace engine
