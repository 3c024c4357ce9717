// A missing piece of wiring: loud in a debug build, one line in a release build.
#include "engine/object/wiring.h"

#include <cassert>
#include <string>

#include "engine/log.h"
#include "engine/log_once.h"

namespace engine {

void missingWiring(std::string_view who, std::string_view what) {
  // A caller that misses its piece every frame says so once.
  static LogOnce told;
  if (told.first(who, what))
    logError("WIRING", std::string(who) + " needs " + std::string(what) +
                           ", which its screen did not give it; it does nothing");
  assert(!"a piece of wiring is missing: see the WIRING line above");
}

}  // namespace engine
