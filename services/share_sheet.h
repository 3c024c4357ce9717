// The share sheet the screenshot share hands its picture to: our in-game stand-in, set by the
// screens, or a logged line where there is none.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace Veldra::Services {

struct ShareRequest {
  std::filesystem::path file;  // the picture to attach
  std::string subject;         // the game's store page
  std::string text;
  std::string thumbnail;           // image path of a small copy of the picture, for a preview
  engine::World* world = nullptr;  // where the game shows its own share sheet
};

using ShareSheet = std::function<void(const ShareRequest&)>;

/// Replaces the share sheet; an empty one only logs each request.
void setShareSheet(ShareSheet sheet);
/// Opens the share sheet with `request`.
void openShareSheet(const ShareRequest& request);

}  // namespace Veldra::Services
