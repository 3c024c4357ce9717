// What the game's state tells the screens. Each view is the object on screen that shows that
// state; it attaches itself while it lives, and with none attached there is nothing on screen
// to refresh (a battle has no missions panel, a bare test screen no sound), which is no fault.
#pragma once

#include <string>

namespace game {

/// A tutorial on screen: a step's action was done.
class TutorialView {
 public:
  virtual void stepDone(int step) = 0;

 protected:
  ~TutorialView() = default;
};

/// The missions panel: progress changed, or a new day's missions were drawn.
class MissionView {
 public:
  virtual void missionsChanged(bool dayDrawn) = 0;

 protected:
  ~MissionView() = default;
};

/// The game's sound and vibration, which follow the player's settings.
class SoundOutput {
 public:
  virtual void effect(int index) = 0;
  virtual void track(int index) = 0;
  virtual void stopTracks() = 0;
  virtual void vibrate(int ms) = 0;

 protected:
  ~SoundOutput() = default;
};

/// The notice line on screen.
class NoticeView {
 public:
  virtual void notice(const std::string& text, float seconds) = 0;

 protected:
  ~NoticeView() = default;
};

struct Views {
  TutorialView* firstPlayTutorial = nullptr;
  TutorialView* upgradesTutorial = nullptr;
  MissionView* missions = nullptr;
  SoundOutput* sound = nullptr;
  NoticeView* notices = nullptr;
};

/// The views attached now.
Views& views();

/// A view attaches itself to its slot and detaches when it goes; a later view of the same
/// kind takes the slot over, and an earlier one going does not clear it.
template <class View>
void attach(View*& slot, View* view) {
  slot = view;
}
template <class View>
void detach(View*& slot, View* view) {
  if (slot == view) slot = nullptr;
}

/// Shows a notice for `seconds` on the screen's notice line; a screen without one shows
/// nothing.
void notify(const std::string& text, float seconds);

}  // namespace game
