// Tutorial flag lists: split, trimmed, and read no further than the steps that matter.
#include "core/tutorial_flags.h"

namespace core {

namespace {
// Splits a stored comma-separated list into trimmed views, then finds where the first "0" stands
// or says what is wrong with the list. Both answers come from the same bounded split, so they
// agree on what each entry is. The views point into the caller's text, which must outlive them.
bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::vector<std::string_view> readFlags(std::string_view text, size_t count) {
  std::vector<std::string_view> entries;
  std::string_view rest = text;
  while (entries.size() < count) {
    const size_t comma = rest.find(',');
    // Without a comma, substr takes the whole rest, so empty text still yields one empty entry
    // when `count` is above zero.
    entries.push_back(trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return entries;
}

size_t firstOpenFlag(std::string_view text, size_t count) {
  const auto entries = readFlags(text, count);
  // An unreadable entry is passed over like a "1": with count 3, "1,x,0" gives 2.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == "0") return i;
  return count;
}

std::string flagProblem(std::string_view text, size_t count) {
  const auto entries = readFlags(text, count);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == "0" || entries[i] == "1") continue;
    // Shown short and printable: the value may be any bytes.
    std::string shown;
    for (char c : entries[i].substr(0, 16)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return "flag " + std::to_string(i) + " reads \"" + shown + "\"";
  }
  if (entries.size() < count)
    return "holds " + std::to_string(entries.size()) + " flags where " + std::to_string(count) +
           " are needed";
  return {};
}

}  // namespace core
