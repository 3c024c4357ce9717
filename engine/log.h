// Diagnostics on standard error ("TAG: message") and one-line events on standard output.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

void logInfo(std::string_view tag, std::string_view message);
void logError(std::string_view tag, std::string_view message);
/// A one-line event for tools and tests, e.g. "screen: Menu"; flushed at once.
void emitEvent(std::string_view line);
/// Also hands every event line to `listener` (empty: none); a soak run counts battles by them.
void setEventListener(std::function<void(std::string_view)> listener);

/// Silences logInfo (errors still print); tests use it to keep their output readable.
void setVerbose(bool verbose);
/// Silences logError too; only for fuzzing, where every input is meant to be bad.
void setErrorsShown(bool shown);

}  // namespace engine
