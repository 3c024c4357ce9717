// The argument of an operation called by name (sendMessage, tween completions, buttons).
#pragma once

#include <string>
#include <variant>

#include "engine/object/handle.h"

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectHandle>;

}  // namespace engine
