// Where this build put the game, its data and its assets. Only build_paths.cpp sees the build's
// own folders, so that every other test compiles the same in any checkout (and hits ccache).
#pragma once

namespace build_paths {

/// The game executable of this build.
const char* gameExe();
/// The source tree's data folder.
const char* dataDir();
/// The build's generated assets folder.
const char* assetDir();

}  // namespace build_paths
