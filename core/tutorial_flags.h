// The ","-separated "0"/"1" step flags of the two tutorials, as stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The first `count` entries of `text`, each trimmed of spaces, tabs and line ends (fewer when
/// the text has fewer). Only the steps that carry meaning are taken, so a long value costs no
/// more than a short one.
std::vector<std::string_view> readFlags(std::string_view text, size_t count);

/// The index of the first entry among the first `count` that reads "0"; `count` when none does.
size_t firstOpenFlag(std::string_view text, size_t count);

/// Why the first `count` entries of `text` are not a clean flag list (fewer entries than that,
/// or one that is neither "0" nor "1" once trimmed), for a log line; empty when they are.
std::string flagProblem(std::string_view text, size_t count);

}  // namespace core
