// Puts the game together: the save file, the screens, the frame loop.
#pragma once

#include "app/options.h"

namespace app {

/// Runs the game until the window closes or --seconds runs out; returns the exit code.
int runGame(const Options& options);

}  // namespace app
