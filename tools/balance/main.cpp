// Prints the economy model as CSV: the hero and purse a player brings to each campaign level.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/balance/economy.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bowrider_economy MAPDATA_JSON\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "BALANCE: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const balance::Tables tables = balance::Tables::builtIn();
  const auto drops = balance::levelDrops(text.str(), tables.goldEnemy);
  std::cout << "level,gold_earned,diamonds_earned,gold_left,diamonds_left,hero,hero_level,tier,hp,"
               "dmg,power\n";
  for (const auto& e : balance::modelCampaign(drops, tables))
    std::cout << e.level << ',' << e.goldEarned << ',' << e.diamondsEarned << ',' << e.goldLeft
              << ',' << e.diamondsLeft << ',' << e.hero.id << ',' << e.hero.level << ','
              << e.hero.tier << ',' << e.hero.hp << ',' << e.hero.dmg << ',' << e.hero.power
              << '\n';
  const balance::HeroPick top = balance::maxedHero(tables);
  std::cout << "max,"
            << ",,,," << top.id << ',' << top.level << ',' << top.tier << ',' << top.hp << ','
            << top.dmg << ',' << top.power << '\n';
  return 0;
}
