// The build's folders, handed in by CMake for this file alone.
#include "tests/build_paths.h"

namespace build_paths {

const char* gameExe() {
  return BOWRIDER_EXE;
}
const char* dataDir() {
  return BOWRIDER_DATA_DIR;
}
const char* assetDir() {
  return BOWRIDER_ASSET_DIR;
}

}  // namespace build_paths
