// Fuzz target: the stored item list ("ItemOwn") read with the bag and written back by item changes.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/stored_json.h"
#include "engine/json/json_reader.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Json = nlohmann::ordered_json;
  fuzz::HeroGame game;
  game.put("ItemOwn", fuzz::asText(data, size));
  auto& c = game.heroes;
  c.loadBagData();
  // As the game reads stored JSON: bounded in size and depth, no NUL bytes.
  const auto parsed = engine::parseJson(fuzz::asText(data, size), core::storedJsonLimits());
  const Json read = parsed ? *parsed : Json();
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
