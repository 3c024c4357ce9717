// Fuzz target: a --script file as anyone may write or mangle it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "tests/fuzz/fuzz_game.h"

// Reads the input as a script and stops at a refused one, checking the form of its error. An
// accepted script has each step checked on its own and its text gathered into a second script.
// That script is parsed again, and the two lists of steps are compared pair by pair.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  const app::ScriptParse parsed = app::parseScript(input);
  if (!parsed.error.empty()) {
    fuzz::expect(parsed.script.steps.empty() || parsed.error.rfind("line ", 0) == 0,
                 "an error on a line names the line");
    return 0;
  }
  // Each step as echoed is a script of its own that reads back as the same step.
  std::string echoed;
  int lastLine = 0;
  for (const app::ScriptStep& s : parsed.script.steps) {
    fuzz::expect(s.line > lastLine, "steps keep the order and line numbers of the file");
    lastLine = s.line;
    fuzz::expect(!s.text.empty() && s.text.front() != '#', "no blank line or comment is a step");
    for (char c : s.text)
      fuzz::expect(static_cast<unsigned char>(c) >= 0x20 || c == '\t',
                   "no control byte reaches the echo");
    fuzz::expect(std::isfinite(s.seconds) && s.seconds >= 0, "seconds are finite and not negative");
    echoed += s.text + "\n";
  }
  const app::ScriptParse again = app::parseScript(echoed);
  fuzz::expect(again.error.empty(), "echoed steps parse");
  // The sizes are compared before the loop, which indexes both lists by the second one's size.
  fuzz::expect(again.script.steps.size() == parsed.script.steps.size(), "as many steps again");
  for (size_t i = 0; i < again.script.steps.size(); ++i) {
    const app::ScriptStep &a = parsed.script.steps[i], &b = again.script.steps[i];
    fuzz::expect(a.kind == b.kind && a.name == b.name && a.seconds == b.seconds &&
                     a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x &&
                     a.to.y == b.to.y && a.keyCode == b.keyCode,
                 "an echoed step reads back the same");
  }
  return 0;
}
