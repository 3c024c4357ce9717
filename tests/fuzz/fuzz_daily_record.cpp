// Fuzz target: the stored daily-reward record ("DailySave").
#include <cstddef>
#include <cstdint>

#include "core/daily_record.h"
#include "tests/fuzz/fuzz_game.h"

// Stores the input as DailySave, then parses what the save returns; a refused record passes
// unchecked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  fuzz::FuzzGame game;
  game.put("DailySave", input);
  const auto stored = game.text("DailySave");
  const auto record = core::readDailyRecord(stored);
  if (record) {
    fuzz::expect(record->index >= 0 && record->index <= 6, "the reward day is 0 to 6");
    // Compared with the record's own text rather than the input, so only what text() writes must
    // survive a reread.
    const auto again = core::readDailyRecord(record->text());
    fuzz::expect(again && again->text() == record->text(), "a record reads back as written");
  }
  return 0;
}
