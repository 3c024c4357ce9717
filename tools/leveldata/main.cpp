// The level-data tool: writes the campaign's map and enemy tables, checks the committed copies
// against them, and prints the balance of the curve.
//
// Design of the curve
// -------------------
// * Pages of 15 levels climb like a saw. Across a page waves, hits to kill, enemy aim and the
//   pace of the waves rise; its last level is a boss level: two or three waves more than the
//   page's first level (always more than the level before), a boss in enough waves that only
//   8 % of plays meet none (about two a play), bosses of 8 body hits early and 18 late, and
//   harm worth 22 % of the hero's health in an average well-played run. What makes it the
//   page's hardest is the spread: a boss that reaches the hero strikes for up to a sixth of
//   its health, so plays vary from 3 stars to a loss (played by tools/balance at a person-like
//   skill, won more than four times in five). The next page starts low again: every boss is
//   followed by a breather.
// * Levels 0 and 1 are the scripted tutorial (an archer, a witch, a shield bearer): two body
//   hits each, one point of damage a blow, aim 10.
// * Archers and shield bearers come first. Witches join at level 5 and bombers at level 8, in
//   fewer than one wave in ten at first, and their share grows over the next pages. Bosses walk
//   only at the ends of pages until level 60, then rarely in other levels too.
// * Over the campaign: waves from 3 to 9 (12 on the last boss level); waves of one enemy become
//   waves of one to three; enemy aim from 12 to 60, 5 more before a boss.
// * Enemy health is a number of the typical hero's body hits: archers and witches, which shoot
//   back from the moment they land, 2.2 early and 3.2 late; shield bearers 3 to 5.4 and the
//   arrow the shield stops; bombers about half that. The typical hero is the one the economy
//   model (tools/balance/economy.cpp) gives at that level, read from the drops of the very map
//   table written here: the balance runs play each level with the same hero.
// * Wave lengths follow from the work: a well-played typical hero clears a wave in 55 % of the
//   time to the next on a page's first level, 80 % before its boss and on the boss level.
//   They grow from 9-13 s to 26-39 s.
// * Enemy damage comes from a battle model (battle_model.cpp): an average play in time steps,
//   enemies placed as the controller places them, walkers at their speeds, archers shooting as
//   their aim allows, the hero killing bombers, then walkers about to arrive, then archers.
//   Blows keep fixed ratios (archer 1, witch 1.2, shield 3, boss 5, bomber 6: walkers are what
//   a careless player pays for) at the one scale where a well-played run costs 12 % of the
//   hero's health on a page's first level and 25 % before its boss (5 % more late), plus a
//   climb from page 2 on that is steepest just before the boss (up to 55 % more, fading out
//   over the last pages): the person-like bot keeps 3 stars early in a page and drops to
//   about 2.6 before the boss. A careless run (1.6 s a shot, 60 % on target, first come first
//   shot) loses a star or two later in a page and dies on the last levels before a boss and on
//   the boss level; where it would lose more than its level's share (80 % of its health on a
//   page's first level, up to 280 % before the boss) every blow is scaled down until it does
//   not. No blow takes more than a fixed share of the hero's health, a share that loosens by
//   up to 80 % across the page; archers and witches also take another body hit and aim 12
//   better just before the boss, so more of their arrows are in the air.
// Run with --report to see the table; tools/balance plays the result (tools/balance/summary.txt).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/leveldata/level_tables.h"

namespace {

struct Table {
  const char* file;  // under MapData/
  std::string text;
};

bool writeFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "LEVELDATA: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

// The 1-based line of the first difference; 0 when the texts are equal.
size_t firstDifferentLine(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  size_t line = 1;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
    if (a[i] == '\n') ++line;
  return line;
}

bool check(const std::filesystem::path& folder, const Table& table) {
  const std::filesystem::path file = folder / "MapData" / table.file;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "LEVELDATA: cannot read %s\n", file.c_str());
    return false;
  }
  const size_t line = firstDifferentLine(text.str(), table.text);
  if (line == 0) return true;
  // Line 1 is the opening bracket, so line n holds level n - 2.
  std::fprintf(stderr,
               "LEVELDATA: %s is not what the generator makes (first difference on line %zu, "
               "level %zu); edit tools/leveldata and run the leveldata_update target instead of "
               "editing the file\n",
               file.c_str(), line, line >= 2 ? line - 2 : 0);
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: bowrider_leveldata OUTPUT_FOLDER   write MapData/*.json under it\n"
               "       bowrider_leveldata --check DATA_FOLDER   compare its MapData/*.json\n"
               "       bowrider_leveldata --report [--all]   print the curve\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const auto levels = leveldata::buildCampaign();
  if (std::strcmp(argv[1], "--report") == 0) {
    if (argc > 3 || (argc == 3 && std::strcmp(argv[2], "--all") != 0)) return usage();
    std::fputs(leveldata::reportText(levels, argc == 3).c_str(), stdout);
    return 0;
  }
  const Table tables[] = {{"Mapdata.json", leveldata::mapDataText(levels)},
                          {"EnemyDataLevel.json", leveldata::enemyDataText(levels)}};
  if (std::strcmp(argv[1], "--check") == 0) {
    if (argc != 3) return usage();
    bool ok = true;
    for (const Table& t : tables) ok = check(argv[2], t) && ok;
    return ok ? 0 : 1;
  }
  if (argc != 2 || argv[1][0] == '-') return usage();
  bool ok = true;
  for (const Table& t : tables)
    ok = writeFile(std::filesystem::path(argv[1]) / "MapData" / t.file, t.text) && ok;
  return ok ? 0 : 1;
}
