// The values of the built-in tables and the shared weighted choice, aim and display helpers.
#include "core/static_var.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/dont_destroy_onload.h"
#include "core/mode.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/random.h"

namespace core {

namespace {

// ordered_json keeps fields in the order written, so the texts read like the tables.
using Json = nlohmann::ordered_json;

// Builds a comma-joined flag text: the given head entries first, then `zeros` entries of "0". The
// separator goes in front of an entry once `out` holds something, so there is no leading or
// trailing comma and an empty head works too. {"1","1"} with 2 zeros gives "1,1,0,0"; {} with 2
// zeros gives "0,0".
std::string joinFlags(const std::vector<const char*>& head, int zeros) {
  std::string out;
  for (const char* h : head) {
    if (!out.empty()) out += ',';
    out += h;
  }
  for (int i = 0; i < zeros; ++i) {
    if (!out.empty()) out += ',';
    out += '0';
  }
  return out;
}

// The result is the first-run text of "CharacterSave", so the field names and the kind of each
// value are save format: renaming one here changes what new saves contain while existing saves
// keep the old name.
std::string buildArcherInfor() {
  struct Hero {
    const char* id;
    const char* name;
    int hp, damage, mana;
    const char* cost;
  };
  static const Hero heroes[] = {
      {"Archer_1", "Common", 10, 3, 100, "8000_0"},
      {"Archer_2", "Yaki", 20, 10, 100, "12000_0"},
      {"Archer_3", "Sentinel", 30, 12, 100, "24000_0"},
      {"Archer_4", "Veldra-14", 40, 17, 100, "36000_0"},
      {"Archer_5", "Froster", 50, 21, 100, "72000_0"},
      {"Archer_6", "Nova", 55, 24, 100, "96000_0"},
      {"Archer_7", "Tirant", 55, 40, 100, "120000_0"},
      {"Archer_8", "Mortos", 72, 40, 200, "0_500"},
      {"Archer_9", "Galahad", 85, 41, 200, "0_500"},
      {"Archer_10", "Angel", 120, 50, 200, "0_500"},
  };
  Json all = Json::array();
  for (const Hero& h : heroes) {
    // The nested braces become a JSON object because each inner pair starts with a string. The
    // list fields need an explicit Json::array(): a default Json value would be written as null
    // instead of [].
    all.push_back({{"ID", h.id},
                   {"Name", h.name},
                   {"Level", 1},
                   {"HP", h.hp},
                   {"Damage", h.damage},
                   {"Mana", h.mana},
                   {"SlotGem", 9},
                   {"Cost", h.cost},
                   {"RareLevel", 1},
                   {"Gem", Json::array()},
                   {"Skill", Json::array()},
                   {"Item", Json::array()}});
  }
  return all.dump();
}

// Builds 20 chapters of 15 entries, 300 levels in all, as the first-run text of "LevelSave". "ID"
// restarts at 0 in each chapter, so it is the entry within the chapter and not the campaign level:
// level 37 is chapter 37 / 15 = 2, entry 37 % 15 = 7.
std::string buildLevelDefault() {
  Json chapters = Json::array();
  for (int c = 0; c < 20; ++c) {
    Json levels = Json::array();
    for (int n = 0; n < 15; ++n) levels.push_back({{"ID", n}, {"Star", 0}});
    // Every chapter says 0: chapters are found by position, never by this field.
    chapters.push_back({{"ChapterId", 0}, {"Level", levels}});
  }
  return chapters.dump();
}

// Gives each element the same three values; the rows follow the order of `elements`, so a row's
// position is the element's position in the caller's list.
std::string buildGemParameterLevel(const std::vector<std::string>& elements) {
  Json all = Json::array();
  for (const auto& e : elements)
    all.push_back({{"Name", e}, {"Level1", 5}, {"Level2", 10}, {"Level3", 15}});
  return all.dump();
}

std::string buildSkillParameter() {
  // "Fire " carries a trailing blank in the shipped data; nothing looks it up by name.
  static const char* names[] = {"Fire ", "Ice",  "Metal", "Nature",
                                "Earth", "Dark", "Light", "Thunder"};
  Json all = Json::array();
  // The loop bound must match the length of `names`. The cooldown splits by position: entries 0 to
  // 4 (up to "Earth") get 10, entries 5 to 7 ("Dark", "Light", "Thunder") get 20.
  for (int i = 0; i < 8; ++i) {
    all.push_back(
        {{"Name", names[i]}, {"Duration", 5}, {"Cooldown", i < 5 ? 10 : 20}, {"ManaCost", 100}});
  }
  return all.dump();
}

std::string buildItemParameter() {
  Json all = Json::array();
  for (const char* id : {"3Arrow", "MultipleArrow", "PlusDame"})
    all.push_back({{"ID", id}, {"Name", id}, {"Duration", 10}});
  return all.dump();
}

// Rows start at target level 2, so the row for level L sits at index L - 2. Gold grows by 2000 a
// level: 2000 for level 2, 4000 for level 3, up to 2000 * 29 = 58000 for level 30.
std::string buildLevelUpgradeHero() {
  Json all = Json::array();
  for (int level = 2; level <= 30; ++level) {
    all.push_back(
        {{"Level", level}, {"HP", 30}, {"DMG", 30}, {"Gold", 2000 * (level - 1)}, {"Ruby", 0}});
  }
  return all.dump();
}

// The five weights of a chest are cut-offs for one roll, so they have to keep their sum of 100
// when one is changed. Chest1 has running sums 30, 95, 100: a roll of 29 gives outcome 0, 30 to 94
// outcome 1, and 95 to 99 outcome 2. Outcomes of weight 0 still carry a count, which keeps the
// rows the same shape.
std::string buildChestRandom() {
  struct Chest {
    const char* id;
    int weight[5];
    int count[5];
  };
  static const Chest chests[] = {
      {"Chest1", {30, 65, 5, 0, 0}, {9000, 2, 1, 1, 1}},
      {"Chest2", {30, 9, 60, 1, 0}, {40000, 2, 1, 1, 1}},
      {"Chest3", {0, 0, 15, 85, 0}, {0, 1, 2, 1, 1}},
      {"Chest4", {0, 0, 35, 10, 55}, {0, 1, 6, 2, 3}},
  };
  Json all = Json::array();
  for (const Chest& c : chests) {
    Json row = {{"ID", c.id}};
    // The field names are assembled from the outcome number, "Gem0" to "Gem4" and "CountGem0" to
    // "CountGem4", so a text search for a full name will not find this place.
    for (int n = 0; n < 5; ++n) row["Gem" + std::to_string(n)] = c.weight[n];
    for (int n = 0; n < 5; ++n) row["CountGem" + std::to_string(n)] = c.count[n];
    all.push_back(row);
  }
  return all.dump();
}

// An empty stack per id: the first-run contents of the gem bag and the item list.
std::string buildEmptyStacks(const std::vector<std::string>& ids) {
  Json all = Json::array();
  // One stack is written per id, in the order of `ids`, so the position in the array is the
  // position in the id list. Reordering that list would change which gem or item a stored position
  // means.
  for (const auto& id : ids) all.push_back({{"type", id}, {"amount", 0}, {"info", id}});
  return all.dump();
}

std::string buildKeySpawnEnemy() {
  static const char* waves[] = {
      "1 0 0 0 0", "0 0 0 1 0", "0 1 0 0 0", "0 0 0 0 1", "0 0 1 0 0", "2 0 0 0 0", "0 0 0 2 0",
      "0 2 0 0 0", "1 0 0 1 0", "1 1 0 0 0", "1 0 0 0 1", "1 0 1 0 0", "0 1 0 1 0", "0 0 0 1 1",
      "0 0 1 1 0", "0 1 0 0 1", "0 1 1 0 0", "0 0 1 0 1", "3 0 0 0 0", "0 0 0 3 0", "2 0 0 1 0",
      "2 1 0 0 0", "2 0 0 0 1", "2 0 1 0 0", "1 0 0 2 0", "0 1 0 2 0", "0 0 0 2 1", "0 0 1 2 0",
      "1 1 0 1 0", "1 1 0 0 1", "1 1 1 0 0", "0 1 0 1 1", "0 1 1 1 0",
  };
  Json all = Json::array();
  // Json::array({w}) wraps each text in an array of its own, giving [["1 0 0 0 0"],["0 0 0 1
  // 0"],...]. Pushing `w` directly would give a flat list of strings. The numbers in a text follow
  // the positions of enemyID: "2 0 0 1 0" is two Enemy_Arrow and one Enemy_Witch.
  for (const char* w : waves) all.push_back(Json::array({w}));
  return all.dump();
}

// Optional: aimed at with no save (tests' bare screens), every tutorial counts as running.
bool keyPresent(std::string_view k) {
  return SaveGame::instance && SaveGame::instance->checkKey(k);
}

// Integer division cuts off and never rounds up: 9999 stays "9999", 10000 becomes "10K", 19999 is
// "19K" and 1999999 is "1M". Negative amounts fall under the first test and are written out in
// full.
std::string shortAmount(long long v) {
  if (v < 10000) return std::to_string(v);
  if (v <= 999999) return std::to_string(v / 1000) + "K";
  if (v <= 999999999) return std::to_string(v / 1000000) + "M";
  return "0";
}

}  // namespace

// Defined in declaration order: within this file that is also the order of initialisation,
// which the derived tables below rely on.
const std::string StaticVar::version = "16092018";
const std::vector<std::string> StaticVar::mode = {"Menu", "Campaign", "BirdHunt", "Survival"};
// clang-format off
const std::vector<std::string> StaticVar::keySaveGame = {
    "Name", "Coin", "Diamond", "LevelCampaign", "HighScore",           // 0-4
    "CharacterChoose", "CharacterOwn", "Music", "Sound", "Vibration",  // 5-9
    "Turtorial", "LevelSave", "Notication", "ItemOwn", "GemBag",       // 10-14
    "CharacterSave", "DailySave", "StarEarn", "TurtorialUpgrades",     // 15-18
    "ReduceMotion", "LargeText"};                                      // 19-20
// clang-format on
const std::vector<std::string> StaticVar::keySound = {"BG", "InGame"};
const std::vector<std::string> StaticVar::keyMusic = {
    "Button",       "Coin",      "Boom",       "BuyCoin",  "CoinEnemy",
    "ChainUnlock",  "EnemyDead", "Gift",       "HeroDead", "JavelinAttack",
    "JewelUpgrdes", "OpenChest", "UnlockHero", "Win",      "ArrowHit",
    "BowHit",       "BowThrow",  "HeadShot",   "Upgrades"};
const std::vector<std::string> StaticVar::animationName = {
    "idle", "jump", "end_jump", "attack", "attack_idle", "end_attack", "die"};
// 3 + 59 = 62 entries, more than the 29 that checkTutorial() looks at. The first entry has to be
// "1", because checkTutorial() returns early when it finds "0" there.
const std::string StaticVar::turtorialKey = joinFlags({"1", "1", "1"}, 59);
const std::string StaticVar::turtorialKeyUpgrades = joinFlags({}, 59);
const std::string StaticVar::archerInforDefault = buildArcherInfor();
const std::string StaticVar::levelDefault = buildLevelDefault();
const std::string StaticVar::gemParameterLevel =
    buildGemParameterLevel({"Fire", "Ice", "Metal", "Nature", "Earth", "Dark", "Light", "Thunder"});
const std::string StaticVar::skillParameter = buildSkillParameter();
const std::string StaticVar::itemParameter = buildItemParameter();
const std::string StaticVar::levelUpgradeHero = buildLevelUpgradeHero();
const std::vector<int> StaticVar::tierCost = {10000, 30000, 50000};
const std::vector<std::string> StaticVar::enemyID = {"Enemy_Arrow", "Enemy_Shield", "Enemy_Boom",
                                                     "Enemy_Witch", "Enemy_Boss"};
const std::string StaticVar::chestRandom = buildChestRandom();
// The order carries the numbering: Gem_Earth_Level2 is element 4, level 2, so 4 * 3 + (2 - 1) =
// 13. The element order must stay the same as in skillID.
const std::vector<std::string> StaticVar::gemID = {
    "Gem_Fire_Level1",  "Gem_Fire_Level2",    "Gem_Fire_Level3",    "Gem_Ice_Level1",
    "Gem_Ice_Level2",   "Gem_Ice_Level3",     "Gem_Metal_Level1",   "Gem_Metal_Level2",
    "Gem_Metal_Level3", "Gem_Nature_Level1",  "Gem_Nature_Level2",  "Gem_Nature_Level3",
    "Gem_Earth_Level1", "Gem_Earth_Level2",   "Gem_Earth_Level3",   "Gem_Dark_Level1",
    "Gem_Dark_Level2",  "Gem_Dark_Level3",    "Gem_Light_Level1",   "Gem_Light_Level2",
    "Gem_Light_Level3", "Gem_Thunder_Level1", "Gem_Thunder_Level2", "Gem_Thunder_Level3"};
const std::vector<std::string> StaticVar::skillID = {"Fire",  "Ice",  "Metal", "Nature",
                                                     "Earth", "Dark", "Light", "Thunder"};
// The running sums are 0, 20, 20, 40, 60, 60, 80, 80. With a roll below 80, 0 to 19 gives Ice, 20
// to 39 Nature, 40 to 59 Earth and 60 to 79 Light; the entries of weight 0 cannot be reached. If
// the weights change, the roll size passed with them must follow their sum.
const std::vector<int> StaticVar::skillPercent = {0, 20, 0, 20, 20, 0, 20, 0};
// Reads gemID while it is being initialised, so it has to stay below gemID; placed above, it would
// read a vector that is not constructed yet. itemSaveDefault depends on itemID in the same way.
const std::string StaticVar::gemSaveDefault = buildEmptyStacks(StaticVar::gemID);
const std::vector<std::string> StaticVar::itemID = {"Item_Arrow_1", "Item_Arrow_2", "Item_Arrow_3"};
const std::string StaticVar::itemSaveDefault = buildEmptyStacks(StaticVar::itemID);
// Five entries lined up with enemyID, as in goldEnemy: a new enemy kind needs an entry at the same
// position in each of these lists.
const std::vector<float> StaticVar::speedEnemy = {0, 8, 20, 0, 6};
const std::vector<int> StaticVar::goldEnemy = {10, 20, 40, 10, 50};
const std::vector<int> StaticVar::goldBird = {10, 10, 10, 10, 10};
const std::string StaticVar::keySpawnEnemy = buildKeySpawnEnemy();

// Walks the running sum and returns the first position where it passes `r`. The test is strict, so
// an entry of weight w covers exactly w rolls: with {30, 65, 5}, roll 29 gives 0 and roll 30 gives
// 1. `k` serves just as a guard here; the caller must keep r below it. When the weights add up to
// more than k, the entries past k are cut short or never chosen.
int StaticVar::randomNumber(const std::vector<int>& weights, int k, int r) {
  if (k <= 0) return 0;
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (r < sum) return static_cast<int>(i);
  }
  // Weights short of k leave part of the roll uncovered; that part lands on the first entry.
  return 0;
}

// Draws the roll, then leaves the choice to the overload above. The early return for k <= 0 also
// protects the modulo below from a zero divisor.
int StaticVar::randomNumber(const std::vector<int>& probabilityEnemy, int k) {
  if (k <= 0) return 0;
  int r;
  const Mode* m = Mode::instance;
  if (m && !m->randomNumber.empty()) {
    const int size = static_cast<int>(m->randomNumber.size());
    // A random pool entry is folded into 0..k-1: a value of 137 with k = 80 gives roll 57. The
    // odds therefore match the weights only as far as the pool's values are spread evenly over k.
    r = m->randomNumber[engine::random().range(0, size)] % k;
  } else {
    // A screen without a Mode is a set-up fault, but a roll is still better than a crash.
    static bool reported = false;
    // The flag is static, so the message appears once per run and not once per roll. An empty pool
    // takes this branch as well as a missing Mode.
    if (!reported) {
      reported = true;
      engine::logError("STATICVAR", "no Mode random pool in this screen; drawing rolls directly");
    }
    r = engine::random().range(0, k);
  }
  return randomNumber(probabilityEnemy, k, r);
}

// Picks one of four zones by a roll weighted with the shooter's skill, lets an unfinished tutorial
// override the pick, then draws a random height within the zone. Zones 0 and 1 share the skill
// part and lie on the reference points; zones 2 and 3 share the remainder and lie above and below
// them. With fewer than four points it logs and returns the origin.
engine::Vec2 StaticVar::caculatorDestinationShoot(const std::vector<engine::Vec2>& points,
                                                  int intelligenceShot) {
  if (points.size() < 4) {
    engine::logError("STATICVAR", "caculatorDestinationShoot needs four target points");
    return {0, 0};
  }
  // Halves go to the even neighbour (default rounding mode), as the game always rounded.
  const float skill = static_cast<float>(intelligenceShot);
  const float miss = static_cast<float>(100 - intelligenceShot);
  // Skill 80 gives 4, 76, 12 and 8, so rolls 0 to 3 pick zone 0, 4 to 79 zone 1, 80 to 91 zone 2
  // and 92 to 99 zone 3. Rounding to even keeps the sum at 100: skill 50 gives 2.5 and 47.5, which
  // become 2 and 48, where rounding both up would make 101 in total.
  const std::vector<int> weights = {
      static_cast<int>(std::nearbyint(skill * 0.05f)),
      static_cast<int>(std::nearbyint(skill * 0.95f)),
      static_cast<int>(std::nearbyint(miss * 0.6f)),
      static_cast<int>(std::nearbyint(miss * 0.4f)),
  };
  // The roll is drawn before the tutorial checks, which merely overwrite `n`, so a call uses up
  // the same draw whether or not a tutorial is running.
  int n = randomNumber(weights, 100);

  if (!keyPresent("TutorialFinish")) {
    // The first-play tutorial must not kill the player.
    n = 3;
  } else if (!keyPresent("TutorialUpgrades")) {
    // Optional, as the save above: no launch state reads as the first level.
    const int level = DontDestroyOnload::instance ? DontDestroyOnload::instance->level : 0;
    // Upgrades tutorial still open past level 5: every shot goes for the upper zone.
    if (level > 5) n = 0;
  }

  auto& rng = engine::random();
  const engine::Vec2 p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
  // Zone 0 is at the x of p0, between p1 and p0 in height. Zone 1 is 5 beyond p2 in x, from p3 up
  // to 5 below p2. Zone 2 passes 15 to 30 over the highest point: with p0.y = 100 the aim is
  // between 115 and 130. The default, zone 3, stays 15 to 30 under the lowest point.
  switch (n) {
    case 0:
      return {p0.x, rng.range(p1.y, p0.y)};
    case 1:
      return {p2.x + 5, rng.range(p3.y, p2.y - 5)};
    case 2:
      return {p0.x - 10, rng.range(p0.y + 15, p0.y + 30)};
    default:
      return {p3.x - 10, rng.range(p3.y - 15, p3.y - 30)};
  }
}

// Takes the objects' world positions as they are at the call and hands them to the overload above,
// which checks their number. A null entry ends the call with the origin before any roll is drawn.
engine::Vec2 StaticVar::caculatorDestinationShoot(const std::vector<engine::GameObject*>& points,
                                                  int intelligenceShot) {
  std::vector<engine::Vec2> world;
  world.reserve(points.size());
  for (const engine::GameObject* p : points) {
    if (!p) {
      engine::logError("STATICVAR", "caculatorDestinationShoot got a missing target point");
      return {0, 0};
    }
    world.push_back(p->position().xy());
  }
  return caculatorDestinationShoot(world, intelligenceShot);
}

// The comparison is exact and case-sensitive; any tag other than "Head", an empty one included,
// counts as a body hit.
std::string StaticVar::setTargetForce(std::string_view tag) {
  return tag == "Head" ? "head" : "body";
}

std::string StaticVar::convertGoldIntToString(int i) {
  return shortAmount(i);
}

// Trims and parses the text, then formats it like the integer overload: " +12500 " is shown as
// "12K". Text that is not a whole number is logged and shown as "0".
std::string StaticVar::convertGoldIntToString(std::string_view k) {
  // Accept what an integer parse of a stored amount would: blanks around it, a leading sign.
  size_t b = 0, e = k.size();
  while (b < e && std::isspace(static_cast<unsigned char>(k[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(k[e - 1]))) --e;
  std::string_view digits = k.substr(b, e - b);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand. It goes
  // only when a digit follows, so "+-5" keeps it and is rejected below.
  if (digits.size() > 1 && digits[0] == '+' && std::isdigit(static_cast<unsigned char>(digits[1])))
    digits.remove_prefix(1);
  long long v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The whole text has to be consumed: "12a" parses as 12 but stops early, which is why `v` is set
  // back to 0. A number too large for long long arrives here through `ec`.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    engine::logError("STATICVAR", "amount \"" + std::string(k) + "\" is not a number; showing 0");
    v = 0;
  }
  return shortAmount(v);
}

}  // namespace core
