// Logging to the standard streams.
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
// Writes tagged diagnostics to stderr and events to stdout, so a program reading the events gets
// no diagnostics mixed in. The flags and the listener are shared by the whole process and apply
// from the next call on; events ignore both flags.
bool verbose = true;
bool errorsShown = true;
std::function<void(std::string_view)> eventListener;

void write(FILE* f, std::string_view tag, std::string_view message, const char* level) {
  // A string_view need not end in a NUL, so the lengths are passed as precisions.
  std::fprintf(f, "%.*s: %s%.*s\n", static_cast<int>(tag.size()), tag.data(), level,
               static_cast<int>(message.size()), message.data());
}
}  // namespace

void setVerbose(bool v) {
  verbose = v;
}

void logInfo(std::string_view tag, std::string_view message) {
  if (verbose) write(stderr, tag, message, "");
}

void setErrorsShown(bool shown) {
  errorsShown = shown;
}

void logError(std::string_view tag, std::string_view message) {
  if (errorsShown) write(stderr, tag, message, "error: ");
}

void emitEvent(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  if (eventListener) eventListener(line);
}

void setEventListener(std::function<void(std::string_view)> listener) {
  eventListener = std::move(listener);
}

}  // namespace engine
