// UIController: the frame of every screen with a UI. It hands the settings toggles over, opens and
// closes the pause panel, keeps the handles of the panels the battle shows, and forwards the screen
// changes (to game::ScreenFlow), the popups' shrink and the sounds that the screens' buttons call
// by name. The rest of a screen's UI is in parts of their own on the same object (see
// ui/screen_ui.h).
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace ui {

/// Every reference is set by the screen builder and may be null where a screen has no use
/// for it.
class UIController : public engine::Component, public engine::SingleInstance<UIController> {
 public:
  UIController();

  // Layout references.
  engine::ObjectHandle deadPanel;          // defeat panel
  engine::ObjectHandle winPanel;           // victory panel
  engine::ObjectHandle noticationGemEarn;  // the battle's gem gift notice
  engine::ObjectHandle pauseButton;        // hidden by the archer on the first level
  engine::ObjectHandle settingPanel;
  engine::ObjectHandle pausePanel;

  /// Claims the instance (a second controller removes its object).
  void awake() override;
  /// The settings and pause toggles.
  void start() override;
  /// The development keys: R restarts into a battle and P pauses, only when the run asked
  /// for them (--dev), never in a player's game.
  void update() override;
  static void setDevelopmentKeys(bool on) { developmentKeys_ = on; }

  // Screen flow (game::ScreenFlow on this screen).

  /// 0 "Menu", 1 "Campaign", 2 "BirdHunt", 3 the coming-soon panel; anything else does
  /// nothing.
  void reset(int i);
  /// Time scale 0 when `b`, else 1.
  void pause(bool b);
  /// After a result panel: `b` goes on to the next level, otherwise plays again.
  void showAds(bool b);

  /// The pause button: the panel grows in, then the game stops.
  void openPause();
  /// The pause panel's resume button: the game runs on and the panel shrinks away.
  void resumeGame();
  /// Shrinks popup `g` away to hidden.
  void popupScaleOff(engine::ObjectHandle g);

  // Sound and settings (through the sound controller).

  /// Sound effect `i` of keyMusic, only while the game runs.
  void onMusic(int i);
  void buttonMusic() { onMusic(0); }
  void setSound(engine::ObjectHandle g);
  void setMusic(engine::ObjectHandle g);
  void setVibration(engine::ObjectHandle g);

 private:
  /// Hands this screen's settings and pause panels to the sound controller, which shows
  /// their toggles' "off" marks.
  void refreshToggles();

  static inline bool developmentKeys_ = false;
};

}  // namespace ui
