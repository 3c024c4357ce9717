// A screen's UI parts, added together on its UI object.
#include "ui/screen_ui.h"

#include "engine/object/game_object.h"
#include "game/screen_flow.h"
#include "ui/counters.h"
#include "ui/field_labels.h"
#include "ui/notices.h"
#include "ui/reward_effects.h"
#include "ui/ui_controller.h"

namespace ui {

// Adds six components to one object and returns references to them together. The braces fill
// ScreenUi by position, so this list must keep the order of the struct's members whenever a part
// is added or moved.
ScreenUi addScreenUi(engine::GameObject& o) {
  auto& flow = o.addComponent<game::ScreenFlow>();
  auto& counters = o.addComponent<Counters>();
  auto& effects = o.addComponent<RewardEffects>();
  auto& labels = o.addComponent<FieldLabels>();
  auto& notices = o.addComponent<Notices>();
  auto& controller = o.addComponent<UIController>();
  return {flow, counters, effects, labels, notices, controller};
}

}  // namespace ui
