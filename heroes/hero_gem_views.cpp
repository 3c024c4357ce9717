// HeroController's gem screens: the gem view of the information panel (slots and skill
// badges) and the gem picker (the bag on two pages and the hero's slots).
#include <string>

#include "core/gem_data.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "heroes/hero_controller.h"
#include "heroes/screen_writes.h"

namespace heroes {

namespace {

// These three counts repeat the array sizes in HeroScreenRefs (9, 3 and 24). The loops below index
// those arrays unchecked, so a count raised here alone would read past the end.
constexpr int kSlots = 9;
constexpr int kBadges = 3;
constexpr int kCells = 24;
// Gems are drawn a little under their painted size, other goods smaller still.
constexpr float kGemScale = 0.7f;
constexpr float kOtherScale = 0.45f;

// Drops part 0 of the id, the kind, so one tail serves both the circle and the skill sprite paths.
std::string elementAndLevel(const std::string& gem) {
  return std::string(idPart(gem, 1)) + "_" + std::string(idPart(gem, 2));
}

}  // namespace

std::string HeroController::gemCircle(const ArcherData& data, int k) {
  // Capacity is tested before the list, so a gem stored beyond it still draws as a lock. With
  // capacity 6 and four gems, slots 0 to 3 show gems, 4 and 5 an empty circle, 6 to 8 locks.
  if (k >= data.gemCapacity()) return "Sprites\\GemCircle\\CircleLock";
  if (k < 0 || static_cast<size_t>(k) >= data.gem.size()) return "Sprites\\GemCircle\\Circle";
  return "Sprites\\GemCircle\\GemCircle_" + elementAndLevel(data.gem[static_cast<size_t>(k)]);
}

void HeroController::loadRight_2(const ArcherData& data) {
  engine::World& w = world();
  for (int k = 0; k < kSlots; ++k) {
    const engine::ObjectHandle slot = screen_.gemSlots[static_cast<size_t>(k)];
    setShown(w, slot, true);
    setSprite(w, slot, gemCircle(data, k));
  }
  // Hidden first, so a hero with fewer skills leaves no badge behind from the hero shown before.
  for (engine::ObjectHandle badge : screen_.skillBadges) setShown(w, badge, false);
  for (size_t k = 0; k < data.skill.size() && k < kBadges; ++k) {
    const std::string& skill = data.skill[k];
    setShown(w, screen_.skillBadges[k], true);
    setSprite(w, screen_.badgeIcons[k], "Sprites\\Skill\\Skill_" + elementAndLevel(skill));
    const std::string_view levelWord = idPart(skill, 2);
    // Keeps the last character of the level part. The empty test matters: size() - 1 would wrap
    // and substr would throw.
    const std::string level =
        levelWord.empty() ? "" : std::string(levelWord.substr(levelWord.size() - 1));
    setText(w, screen_.badgeTexts[k],
            "\"" + std::string(idPart(skill, 1)) + " Arrow \"\n\"Level " + level + "\"\n+" +
                std::to_string(caculatorGemNumeral(skill)) + "% rate");
  }
}

void HeroController::loadInfo_2UI() {
  // Runs before the panel check, so bagData is reloaded even when there is no panel to draw it in.
  loadBagData();
  engine::World& w = world();
  if (!w.get(screen_.infoPanel)) return;

  for (int c = 0; c < kCells; ++c) {
    engine::GameObject* cell = w.get(screen_.bagCells[static_cast<size_t>(c)]);
    const engine::ObjectHandle count = screen_.bagCounts[static_cast<size_t>(c)];
    if (!cell) continue;
    auto* image = cell->getComponent<engine::Image>();
    // Cells past the end of bagData are emptied; stacks beyond the 24th are not drawn.
    if (static_cast<size_t>(c) < bagData.size()) {
      const GemData& stack = bagData[static_cast<size_t>(c)];
      const std::string sprite =
          "Sprites\\" + std::string(idPart(stack.type, 0)) + "\\" + stack.type;
      cell->setName(stack.type);
      if (image) {
        image->sprite = sprite;
        // Needed after the sprite changes, and because an emptied cell was left at size zero.
        image->setNativeSize();
      }
      const float scale = idPart(stack.type, 0) == "Gem" ? kGemScale : kOtherScale;
      cell->transform().localScale = {scale, scale, 1};
      setText(w, count, "x" + std::to_string(stack.amount));
    } else {
      // Named by number, so pressing an empty cell moves nothing.
      cell->setName(std::to_string(c));
      if (image) image->sprite.clear();
      if (auto* rt = cell->getComponent<engine::RectTransform>()) rt->sizeDelta = {0, 0};
      setText(w, count, "");
    }
  }

  // May be null when no hero was opened yet; every slot then shows a lock and is named by its
  // number.
  const std::shared_ptr<ArcherData> hero = archerData;
  for (int k = 0; k < kSlots; ++k) {
    engine::GameObject* slot = w.get(screen_.pickerSlots[static_cast<size_t>(k)]);
    if (!slot) continue;
    // The same two limits as gemCircle, so a slot carries a gem's name exactly when it draws that
    // gem.
    const bool holdsGem =
        hero && k < hero->gemCapacity() && static_cast<size_t>(k) < hero->gem.size();
    slot->setName(holdsGem ? hero->gem[static_cast<size_t>(k)] : std::to_string(k));
    if (auto* image = slot->getComponent<engine::Image>())
      image->sprite = hero ? gemCircle(*hero, k) : "Sprites\\GemCircle\\CircleLock";
    slot->setActive(true);
  }
}

}  // namespace heroes
