// Fuzz target: the stored item list ("ItemOwn") read with the bag and written back by item changes.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Json = nlohmann::ordered_json;
  fuzz::HeroGame game;
  game.put("ItemOwn", fuzz::asText(data, size));
  auto& c = game.heroes;
  c.loadBagData();
  const Json read = Json::parse(fuzz::asText(data, size), nullptr, false);
  const bool isList = read.is_array();
  fuzz::expect(c.addItem(0, 1) == isList, "items are rewritten exactly when they read as a list");
  fuzz::expect(c.addItemDown(0, 1) == isList,
               "items are rewritten exactly when they read as a list");
  if (isList)
    fuzz::expect(Json::parse(game.text("ItemOwn"), nullptr, false) == read,
                 "the item list is written back as read");
  else
    fuzz::expect(game.text("ItemOwn") == fuzz::asText(data, size),
                 "an unreadable item list is left as stored");
  return 0;
}
