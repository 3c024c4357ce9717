// GemData: gem stack records and their descriptions.
#include "core/gem_data.h"

#include <array>
#include <utility>

namespace core {

namespace {

struct ElementEffect {
  std::string_view element;
  std::string_view word;
};

// In the element order of StaticVar::skillID.
constexpr std::array<ElementEffect, 8> kEffects = {{
    {"Fire", "explosion spread"},
    {"Ice", "freeze"},
    {"Metal", "push away"},
    {"Nature", "legs tied"},
    {"Earth", "slow down speed"},
    {"Dark", "shot through"},
    {"Light", "healing"},
    {"Thunder", "3 units of lightning shock"},
}};

}  // namespace

GemData::GemData(std::string type, int32_t amount, std::string info)
    : type(std::move(type)), amount(amount), info(std::move(info)) {
  // Runs after the members are set, because it reads `type` and overwrites the `info` just stored.
  getInfor();
}

void GemData::getInfor() {
  const std::string_view element = idPart(type, 1);
  const std::string_view levelWord = idPart(type, 2);
  // The gem level is the digit that ends the level word ("Level2").
  const std::string_view level =
      levelWord.empty() ? std::string_view{} : levelWord.substr(levelWord.size() - 1);
  // Anything but a final digit counts as level 0, giving "0%". For "Gem_Fire_Level2" n is 2, so
  // the text promises "10% explosion spread".
  const int n = (!level.empty() && level[0] >= '0' && level[0] <= '9') ? level[0] - '0' : 0;
  info = "Skill jewel: ";
  info += element;
  info += ".\nLevel: ";
  info += level;
  info += ".\nMatch 3 identical jewels on the character to receive ";
  info += std::to_string(n * 5);
  info += "% ";
  info += effectWord(element);
  info += " effect arrow";
}

std::string_view idPart(std::string_view id, size_t n) {
  size_t begin = 0;
  for (size_t part = 0; part < n; ++part) {
    const size_t sep = id.find('_', begin);
    // Fewer than n separators means the part does not exist.
    if (sep == std::string_view::npos) return {};
    begin = sep + 1;
  }
  // For "Gem_Fire_Level1" and n = 1, begin is 4 and the next separator is at 8, giving "Fire". In
  // the last part find returns npos, and substr cuts the oversized length to the end of the text.
  return id.substr(begin, id.find('_', begin) - begin);
}

std::string_view effectWord(std::string_view element) {
  // The match is exact, case included. The returned view points at a string literal, so it never
  // dangles.
  for (const auto& e : kEffects)
    if (e.element == element) return e.word;
  return {};
}

}  // namespace core
