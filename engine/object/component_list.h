// A list of components whose members keep their own position, so joining and leaving it cost
// the same however long it is. The order of members is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// A new id for a kind of component the World keeps a list of (drawables, cameras); ids are
/// numbered from 1, and 0 means none.
uint32_t newComponentKind();

class ComponentList {
 public:
  /// Appends `c`; `slot` is where `c` keeps its position, -1 while it is out of the list.
  void add(Component& c, int32_t& slot);
  /// Takes out the member whose position is in `slot` (nothing when -1). The last member takes
  /// its place, unless a walk is running: then the place stays empty until the walk ends.
  void remove(int32_t& slot);

  /// Entries, some null while a walk is running; what is added during a walk comes after the
  /// size the walk started with.
  size_t size() const { return entries_.size(); }
  Component* operator[](size_t i) const { return entries_[i].component; }

  /// Visits the members present when it began (none added during it), skipping those that
  /// left; `fn` may add and remove members, its own included.
  template <class F>
  void forEach(F&& fn) {
    ++walks_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = entries_[i].component) fn(*c);
    if (--walks_ == 0) fillHoles();
  }

 private:
  struct Entry {
    Component* component;
    int32_t* slot;
  };
  void fillHoles();
  std::vector<Entry> entries_;
  std::vector<int32_t> holes_;  // places emptied during a walk
  int walks_ = 0;
};

}  // namespace engine
