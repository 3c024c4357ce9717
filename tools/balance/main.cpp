// Prints the economy model as CSV: the hero and purse a player brings to each campaign level,
// and with the enemy table the power of each level's enemies beside the hero's.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "tools/balance/economy.h"

namespace {

// Reads the whole file through its stream buffer. A file that cannot be opened gives nullopt and
// is already reported here, so callers just exit; an empty file gives an empty string, not
// nullopt.
std::optional<std::string> readText(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "BALANCE: cannot read " << path << "\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Exits with 2 on a wrong argument count and 1 on an unreadable file, both before the CSV header
// is written.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: bowrider_economy MAPDATA_JSON [ENEMYDATA_JSON]\n";
    return 2;
  }
  const auto map = readText(argv[1]);
  if (!map) return 1;
  // Stays empty without the second argument, which leaves the enemy_power column blank.
  std::vector<double> enemies;
  if (argc == 3) {
    const auto enemyTable = readText(argv[2]);
    if (!enemyTable) return 1;
    enemies = balance::enemyPower(*map, *enemyTable);
  }
  const balance::Tables tables = balance::Tables::builtIn();
  const auto drops = balance::levelDrops(*map, tables.goldEnemy);
  std::cout << "level,gold_earned,diamonds_earned,gold_left,diamonds_left,hero,hero_level,tier,hp,"
               "dmg,power,enemy_power\n";
  for (const auto& e : balance::modelCampaign(drops, tables)) {
    std::cout << e.level << ',' << e.goldEarned << ',' << e.diamondsEarned << ',' << e.goldLeft
              << ',' << e.diamondsLeft << ',' << e.hero.id << ',' << e.hero.level << ','
              << e.hero.tier << ',' << e.hero.hp << ',' << e.hero.dmg << ',' << e.hero.power << ',';
    // The comma before this cell is already out, so a level without a figure still fills all 12
    // columns.
    if (size_t(e.level) < enemies.size()) std::cout << enemies[size_t(e.level)];
    std::cout << '\n';
  }
  const balance::HeroPick top = balance::maxedHero(tables);
  // The five commas after "max" skip the four purse columns, putting the hero's id under "hero";
  // the last comma leaves enemy_power blank.
  std::cout << "max,"
            << ",,,," << top.id << ',' << top.level << ',' << top.tier << ',' << top.hp << ','
            << top.dmg << ',' << top.power << ",\n";
  return 0;
}
