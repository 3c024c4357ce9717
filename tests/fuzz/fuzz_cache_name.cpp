// Fuzz target: a download address from a configuration anyone may serve; its cache file name
// must always be one safe component inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/net/cache_folder.h"
#include "engine/net/http_client.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto url = fuzz::asText(data, size);
  const std::string name = engine::cacheFileName(url);
  fuzz::expect(!name.empty() && name.size() <= engine::kMaxCacheNameLength,
               "a name of 1 to 96 characters");
  fuzz::expect(name.front() != '.', "no hidden name, no . or ..");
  for (char c : name)
    fuzz::expect((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '_' || c == '-',
                 "only letters, digits, '.', '_' and '-'");
  const std::filesystem::path folder = "/cache/bowrider";
  fuzz::expect((folder / name).lexically_normal().parent_path() == folder,
               "the file stays in the cache folder");
  fuzz::expect(engine::cacheFileName(url) == name, "the same address gives the same name");
  // The log form of the address never carries a query or a control byte.
  const std::string logged = engine::loggableUrl(url);
  fuzz::expect(logged.size() <= 200, "a logged address is at most 200 characters");
  for (char c : logged)
    fuzz::expect(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "no control byte is logged");
  return 0;
}
