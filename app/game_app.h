// Puts the game together: the save file, the screens, the frame loop.
#pragma once

#include "app/options.h"

namespace app {

/// The exit status of a second copy of the game started on a save another copy plays on.
inline constexpr int kSecondCopyExit = 5;

/// Runs the game until the window closes or --seconds runs out; returns the exit code.
int runGame(const Options& options);

}  // namespace app
