// CommunityController: rating in the store, the screenshot share and the maker's social pages.
#pragma once

#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/time/routine.h"

namespace Veldra::Bridge {
class BridgeController;
}

namespace Veldra::Services {

class CommunityController : public engine::Component {
 public:
  /// The file every share writes, in the cache folder.
  static constexpr const char* kSharedFile = "shared img.png";
  /// Image path of the latest share's preview.
  static constexpr const char* kThumbnail = "Cache\\SharedImg";
  /// The shared text, and the share panel's line: the game's own name.
  static constexpr const char* kShareText = "Bowrider";
  /// Width of that preview in pixels.
  static constexpr int kThumbnailWidth = 480;

  /// The game's store page; set when the service starts.
  std::string url;

  /// Sets `url` from the settings of the build.
  void awake() override;

  void RateGame();
  /// Captures the screen once the frame is drawn, writes it and opens the share sheet. A
  /// share asked while another is being written waits for it, so the newer picture wins.
  void ShareGame();
  void OpenFacebookVeldra();
  void OpenInstagramVeldra();

  /// Shares whose picture was written.
  int sharesWritten() const { return share_->written; }
  /// A share is waiting, capturing or being written.
  bool sharing() const { return share_->pending > 0; }

 private:
  struct ShareState {
    int pending = 0;  // shares asked and not finished
    bool writing = false;
    int written = 0;
  };
  engine::Routine shareRoutine();

  std::shared_ptr<ShareState> share_ = std::make_shared<ShareState>();
};

/// Points the bridge's community actions at the community service of the live service root.
void connectCommunity(Bridge::BridgeController& bridge);

}  // namespace Veldra::Services
