// Finds the resource folders of a built or an installed game.
#include "engine/resources/resource_folders.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// Finds a resource folder by probing beside the running binary, then in the installed share tree,
// and otherwise settles for the built-in path. The binary's own folder comes from the Linux /proc
// link.
fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

fs::path locateResourceFolder(const fs::path& exeFolder, std::string_view name,
                              const fs::path& builtIn) {
  if (!exeFolder.empty()) {
    const fs::path candidates[] = {
        exeFolder / name,
        (exeFolder / ".." / "share" / "bowrider" / name).lexically_normal(),
    };
    for (const fs::path& c : candidates) {
      std::error_code ec;
      // With an error_code a failed probe counts as false instead of throwing, so the next
      // candidate still gets its turn.
      if (fs::is_directory(c, ec)) return c;
    }
  }
  return builtIn;
}

}  // namespace engine
