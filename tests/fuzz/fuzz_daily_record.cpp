// Fuzz target: the stored daily-reward record ("DailySave"), straight from the stored text and
// as the player's profile reads it from the store.
#include <cstddef>
#include <cstdint>

#include "core/daily_record.h"
#include "core/profile.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  fuzz::FuzzGame game;
  game.put("DailySave", input);
  for (const auto& record : {core::readDailyRecord(input),
                             std::optional<core::DailyRecord>(game.save().profile().daily)}) {
    if (!record) continue;
    fuzz::expect(record->index >= 0 && record->index <= 6, "the reward day is 0 to 6");
    const auto again = core::readDailyRecord(record->text());
    fuzz::expect(again && again->text() == record->text(), "a record reads back as written");
  }
  fuzz::expect(game.store->getText("DailySave") == input, "reading the record never writes it");
  return 0;
}
