// TweenEditor: the settings every tween component shares and the actions their events bind to.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace components {

/// Configured by the screen layouts; idle until its object is enabled (or, with autoPlay,
/// created). A new run replaces the one still going, so no run ever reports twice.
class TweenEditor : public engine::Component {
 public:
  TweenEditor();

  /// A label for the layouts; not used by the tween.
  std::string name;
  /// Also play when the object is created.
  bool autoPlay = false;
  /// Seconds before the tween starts.
  float waitTime = 0.25f;
  /// Seconds of one run.
  float tweenTime = 2;
  /// Restart: run after run from the start; PingPong: there and back; neither completes.
  engine::Loop loopType = engine::Loop::None;
  /// Layouts that hold a curve's name set it with engine::easeByName("easeOutBack").
  engine::Ease easeType = engine::Ease::Linear;
  /// Run on real time, so the tween goes on while the game is paused.
  bool ignoreTimescale = false;

  /// Starts a run; the base has none. Also the operation "TweenPlay".
  virtual void TweenPlay() {}

  // Actions for the events of any tween component. Each is also an operation of the same
  // name (a screen name or an object handle as its argument).
  /// Replaces the current screen.
  void LoadLevel(std::string_view screen);
  /// Adds a screen to the current one.
  void LoadLevelAdditive(std::string_view screen);
  void ShowObject(engine::ObjectHandle target);
  void HideObject(engine::ObjectHandle target);
  /// Objects are all the game can destroy; components go with theirs.
  void DestroyObject(engine::ObjectHandle target);
  void EnableComponent(engine::Component& target) { target.setEnabled(true); }
  void DisableComponent(engine::Component& target) { target.setEnabled(false); }
  /// Plays every tween component on `target`.
  void PlayTween(engine::ObjectHandle target);
  void PlayTween(TweenEditor& tween) { tween.TweenPlay(); }

 protected:
  /// The options of one run from the shared settings, with `extraDelay` before waitTime.
  engine::TweenOptions runOptions(float extraDelay = 0) const;
  /// Stops the run still going, if any, before a new one starts.
  void cancelRun();
  void setRun(engine::TweenId id) { run_ = id; }
  engine::TweenId run() const { return run_; }

 private:
  engine::TweenId run_ = 0;
};

}  // namespace components
