// The frozen look of an enemy: its rig's "ice" slots shown or hidden.
#pragma once

#include "engine/skeleton/skeleton.h"

namespace campaign {

/// Sets the opacity of every slot whose name holds "ice"; nothing without a skeleton.
inline void setIceSlots(engine::Skeleton* s, float alpha) {
  if (!s) return;
  for (int slot : s->slotsContaining("ice")) {
    engine::Color c = s->slotColor(slot);
    c.a = alpha;
    s->setSlotColor(slot, c);
  }
}

}  // namespace campaign
