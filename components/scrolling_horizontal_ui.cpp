// ScrollingHorizontalUI: delayed set-up, the chosen hero as the start, arrows and the update.
#include "components/scrolling_horizontal_ui.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace components {

namespace {
constexpr float kFirstSetUp = 0.5f;
constexpr float kReopenSetUp = 0.1f;

/// The hero number of "Archer_N" as an index (N - 1); nullopt when the text names no number.
std::optional<int> heroIndex(const std::string& id) {
  size_t at = id.find('_');
  if (at == std::string::npos) return std::nullopt;
  size_t end = id.find('_', at + 1);
  std::string_view digits(id.data() + at + 1,
                          (end == std::string::npos ? id.size() : end) - at - 1);
  int n = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
    return std::nullopt;
  return n - 1;
}

/// The chosen hero ("Archer_N"): its id and N - 1, or 0 and an empty id when unreadable.
std::pair<std::string, int> chosenHero() {
  const core::SaveGame* save = core::SaveGame::instance;
  if (!save) {
    engine::logError("UI", "hero list: no SaveGame; it opens on the first hero");
    return {"", 0};
  }
  const std::string& chosen = save->profile().characterChoose;
  if (auto i = heroIndex(chosen)) return {chosen, *i};
  engine::logError("UI",
                   "hero list: chosen hero '" + chosen + "' has no number; opens on the first");
  return {"", 0};
}
}  // namespace

ScrollingHorizontalUI::ScrollingHorizontalUI() {
  useHooks(engine::kHookUpdate);
  addOperation("setUp", [this](const engine::Value&) { setUp(); });
  addOperation("YearsScrollUp", [this](const engine::Value&) { YearsScrollUp(); });
  addOperation("YearsScrollDown", [this](const engine::Value&) { YearsScrollDown(); });
}

void ScrollingHorizontalUI::start() {
  isStart = false;
  invoke("setUp", kFirstSetUp);
}

void ScrollingHorizontalUI::onEnable() {
  // The panel may have changed while hidden (a hero bought, one chosen): rebuild on each show.
  invoke("setUp", kReopenSetUp);
}

void ScrollingHorizontalUI::setUp() {
  engine::RectTransform* panel = yearsScrollingPanel.get();
  engine::RectTransform* center = yearsCenter.get();
  if (!panel || !center) {
    engine::logError("UI", "horizontal list '" + gameObject().name() + "': no panel or centre");
    return;
  }
  std::vector<engine::GameObject*> elements;
  yearsButtons.clear();
  for (engine::GameObject* c : panel->gameObject().children())
    if (c->activeSelf() && !c->destroyQueued()) {
      elements.push_back(c);
      yearsButtons.push_back(c->handle());
    }

  const engine::GameObject* parent = gameObject().parent();
  const engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
  if (grandparent && grandparent->name() == "HeroPanel") {
    auto [id, index] = chosenHero();
    starElement = index;
    // Cards carry their hero's id: with some hidden, hero N is not at N - 1 any more.
    for (size_t i = 0; i < elements.size(); ++i)
      if (!id.empty() && elements[i]->name() == id) starElement = static_cast<int>(i);
  }
  if (starElement < 0 || starElement >= static_cast<int>(elements.size())) starElement = 0;

  yearsVerticalScroller =
      std::make_unique<engine::SnapScroller>(engine::ScrollAxis::Horizontal, *panel, elements,
                                             *center, coefficient, minCoefficient, starElement);
  yearsVerticalScroller->onCurrentChanged = [this](int i) {
    if (onCentred) onCentred(i);
  };
  yearsVerticalScroller->start();
  isStart = true;
}

void ScrollingHorizontalUI::update() {
  // Real time: the list still moves while the game clock is stopped.
  if (isStart && yearsVerticalScroller)
    yearsVerticalScroller->update(world().clock().unscaledDeltaTime());
}

void ScrollingHorizontalUI::YearsScrollUp() {
  if (yearsVerticalScroller) yearsVerticalScroller->scrollBy(1);
}

void ScrollingHorizontalUI::YearsScrollDown() {
  if (yearsVerticalScroller) yearsVerticalScroller->scrollBy(-1);
}

}  // namespace components
