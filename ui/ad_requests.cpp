// No advertising network is wired into the game yet: no interstitial interrupts the flow
// and no rewarded video is ever ready.
#include "ui/ad_requests.h"

namespace ui {

void showInterstitial(bool, std::function<void()> onClosed) {
  if (onClosed) onClosed();
}

bool showRewarded(std::function<void()>) {
  return false;
}

}  // namespace ui
