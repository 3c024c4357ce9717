// Bounded JSON reading: the size and depth are checked on the raw text before nlohmann parses.
#include "engine/json/json_reader.h"

namespace engine {

int jsonDepth(std::string_view text, int stopAt) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > stopAt) return deepest;
        break;
      case ']':
      case '}':
        // Unbalanced text is the parser's to refuse; the count just never goes negative.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::optional<nlohmann::ordered_json> parseJson(std::string_view text, const JsonLimits& limits,
                                                std::string* error) {
  auto refuse = [&](std::string why) -> std::optional<nlohmann::ordered_json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes)
    return refuse(std::to_string(text.size()) + " bytes, more than " +
                  std::to_string(limits.maxBytes));
  // nlohmann stops at a NUL byte as at the end of the text, and would read "[]\0<anything>"
  // as "[]": what follows would be lost when the value is written back.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return refuse("a NUL byte at offset " + std::to_string(nul));
  if (jsonDepth(text, limits.maxDepth) > limits.maxDepth)
    return refuse("nested more than " + std::to_string(limits.maxDepth) + " deep");
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return refuse("not JSON");
  return parsed;
}

}  // namespace engine
