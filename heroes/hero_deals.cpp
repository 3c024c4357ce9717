// Hero and gem operations on a profile copy: upgrades, gem sets, crafting, choice, stat refresh.
#include "heroes/hero_deals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/gem_data.h"
#include "core/ledger.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "game/mission_events.h"

namespace heroes {

namespace {

using Json = nlohmann::ordered_json;

void logDeal(const std::string& message) {
  engine::logError("HERO", message);
}

/// A built-in JSON table; an empty array (logged) when it does not parse.
Json parseTable(const std::string& text, const char* what) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    logDeal(std::string("the built-in table ") + what + " does not parse");
    return Json::array();
  }
  return parsed;
}

std::optional<int32_t> asInt32(const Json& v) {
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(i);
}

/// Owned hero `id` of `p` that may be changed; null (logged) otherwise.
core::ArcherData* ownedHero(core::Profile& p, std::string_view id, const char* what) {
  core::ArcherData* hero = p.hero(id);
  if (!hero) {
    logDeal(std::string(what) + " of " + std::string(id) + " refused: no such hero");
    return nullptr;
  }
  if (!p.owns(id)) {
    logDeal(std::string(what) + " of " + std::string(id) + " refused: the hero is not owned");
    return nullptr;
  }
  return hero;
}

/// The first bag stack holding gem `type`; -1 when the bag has none.
int stackOf(const core::Profile& p, std::string_view type) {
  for (size_t i = 0; i < p.gemBag.size(); ++i)
    if (p.gemBag[i].type == type) return static_cast<int>(i);
  return -1;
}

void resetSkills(core::ArcherData& hero) {
  std::sort(hero.gem.begin(), hero.gem.end());
  hero.skill = skillsOf(hero);
}

}  // namespace

std::optional<int> levelPrice(int level) {
  // The tables are constants of the build: parsed once.
  static const Json rows = parseTable(core::StaticVar::levelUpgradeHero, "levelUpgradeHero");
  const int64_t row = int64_t{level} - 1;
  if (row < 0 || row >= static_cast<int64_t>(rows.size())) {
    logDeal("no level-up price for level " + std::to_string(level));
    return std::nullopt;
  }
  const Json& entry = rows[static_cast<size_t>(row)];
  const auto gold =
      entry.is_object() && entry.contains("Gold") ? asInt32(entry["Gold"]) : std::nullopt;
  if (!gold || *gold < 0) {
    logDeal("level-up row " + std::to_string(row) + " has no whole \"Gold\" price");
    return std::nullopt;
  }
  return gold;
}

std::optional<int> tierPrice(int tier) {
  const auto& prices = core::StaticVar::tierCost;
  if (tier < 0 || static_cast<size_t>(tier) >= prices.size() ||
      prices[static_cast<size_t>(tier)] < 0) {
    logDeal("no tier price for tier " + std::to_string(tier));
    return std::nullopt;
  }
  return prices[static_cast<size_t>(tier)];
}

std::vector<std::string> skillsOf(const core::ArcherData& hero) {
  std::vector<std::string> skills;
  if (hero.gem.size() >= kGemSet)
    for (size_t k = 0; k < hero.gem.size(); k += kGemSet) skills.push_back(hero.gem[k]);
  return skills;
}

int gemIndex(std::string_view type) {
  const auto& ids = core::StaticVar::gemID;
  const auto it = std::find(ids.begin(), ids.end(), type);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

bool levelUpHero(core::Profile& p, std::string_view id) {
  core::ArcherData* hero = ownedHero(p, id, "level up");
  if (!hero || hero->level >= kMaxLevel) return false;
  const auto price = levelPrice(hero->level);
  if (!price || !core::spend(p, core::Currency::Gold, *price)) return false;
  ++hero->level;
  hero->deriveStats();
  game::missions::count(p, game::missions::Event::HeroLevelUp);
  return true;
}

bool tierUpHero(core::Profile& p, std::string_view id) {
  core::ArcherData* hero = ownedHero(p, id, "tier up");
  if (!hero || hero->rareLevel >= hero->highestTier()) return false;
  const auto price = tierPrice(hero->rareLevel);
  if (!price || !core::spend(p, core::Currency::Gold, *price)) return false;
  ++hero->rareLevel;
  game::missions::count(p, game::missions::Event::HeroTierUp);
  return true;
}

bool putGemsIn(core::Profile& p, std::string_view heroId, std::string_view gem) {
  if (core::idPart(gem, 0) != "Gem") return false;
  core::ArcherData* hero = ownedHero(p, heroId, "gems into a hero");
  if (!hero || static_cast<int64_t>(hero->gem.size()) + kGemSet > hero->gemCapacity()) return false;
  // Gems come out of the bag or not at all: none are made on the way.
  const int stack = stackOf(p, gem);
  if (stack < 0 || !core::addGems(p, stack, -kGemSet)) return false;
  hero->gem.insert(hero->gem.end(), kGemSet, std::string(gem));
  resetSkills(*hero);
  return true;
}

bool takeGemsOut(core::Profile& p, std::string_view heroId, std::string_view gem, int back) {
  if (core::idPart(gem, 0) != "Gem" || back < 0 || back > kGemSet) return false;
  core::ArcherData* hero = ownedHero(p, heroId, "gems out of a hero");
  if (!hero) return false;
  const auto held = std::count(hero->gem.begin(), hero->gem.end(), gem);
  if (held == 0) return false;
  // A stored set cut short gives back no more than it held.
  const int64_t removed = std::min<int64_t>(held, kGemSet);
  // Without a stack to return them to, the gems stay where they are.
  const int stack = stackOf(p, gem);
  if (stack < 0 || !core::addGems(p, stack, std::min<int64_t>(back, removed))) return false;
  for (int64_t k = 0; k < removed; ++k)
    hero->gem.erase(std::find(hero->gem.begin(), hero->gem.end(), gem));
  resetSkills(*hero);
  return true;
}

bool craftGem(core::Profile& p, int index) {
  const auto& ids = core::StaticVar::gemID;
  // The next level of a third-level gem would be another element's first.
  if (index < 0 || static_cast<size_t>(index) + 1 >= ids.size() || index % 3 == 2) return false;
  const size_t at = static_cast<size_t>(index);
  if (at + 1 >= p.gemBag.size() || p.gemBag[at].type != ids[at] ||
      p.gemBag[at + 1].type != ids[at + 1])
    return false;
  if (!core::spend(p, core::Currency::Gold, kCraftPrice)) return false;
  if (!core::addGems(p, index, -kGemSet) || !core::addGems(p, index + 1, 1)) return false;
  game::missions::count(p, game::missions::Event::GemCrafted);
  return true;
}

bool chooseHero(core::Profile& p, std::string_view id) {
  if (p.characterChoose == id) return false;
  // Battles fight with the chosen hero: only one the player owns can be it.
  if (!p.owns(id)) {
    engine::logError("HERO", "\"" + std::string(id) + "\" is not owned; not chosen");
    return false;
  }
  p.characterChoose = std::string(id);
  return true;
}

bool refreshHeroStats(core::Profile& p, std::string_view version) {
  if (p.version == version) return false;
  static const Json defaults =
      parseTable(core::StaticVar::archerInforDefault, "archerInforDefault");
  // By position, not by id; a roster shorter than the table is refreshed as far as it goes.
  const size_t n = std::min(defaults.size(), p.heroes.size());
  for (size_t i = 0; i < n; ++i) {
    const Json& from = defaults[i];
    core::ArcherData& to = p.heroes[i];
    if (!from.is_object()) continue;
    auto take = [&](const char* key, int32_t& field) {
      if (const auto it = from.find(key); it != from.end())
        if (const auto v = asInt32(*it)) field = *v;
    };
    take("Damage", to.dameDefault);
    take("HP", to.bloodDefault);
    take("SlotGem", to.maxSlotGem);
    if (const auto it = from.find("Cost"); it != from.end() && it->is_string())
      to.cost = it->get<std::string>();
    to.deriveStats();
  }
  p.version = std::string(version);
  return true;
}

bool grantGems(core::Profile& p, int index, int count) {
  if (count < 0) return false;
  if (!core::addGems(p, index, count)) {
    logDeal(std::to_string(count) + " gems for bag index " + std::to_string(index) +
            " not given: the bag has no such stack");
    return false;
  }
  return true;
}

}  // namespace heroes
