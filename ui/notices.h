// The screen's notice line (the game's notice view) and its input blocker.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "game/views.h"

namespace ui {

/// On the screen's UI object; the screen builder sets the handles, which may be null.
class Notices : public engine::Component,
                public engine::SingleInstance<Notices>,
                public game::NoticeView {
 public:
  engine::ObjectHandle noticationTextPanel;  // notice panel
  engine::ObjectHandle noticationText;       // the notice's Text
  engine::ObjectHandle dontTouchPanel;       // takes every press while shown

  ~Notices();
  /// Claims the instance and attaches as the game's notice line.
  void awake() override;

  /// How long a notice given no time of its own shows: every notice goes by itself, so none is
  /// left covering the controls of the panel the player moves on to.
  static constexpr float kNoticeSeconds = 3;

  /// Shows the notice for kNoticeSeconds.
  void setNoticationText(const std::string& s);
  /// Shows the notice and hides it `f` seconds later (a newer notice takes its place and time).
  void setNoticationText(const std::string& s, float f);
  /// The game's notice line: for `seconds`, or kNoticeSeconds when 0.
  void notice(const std::string& text, float seconds) override;
  /// Routine: the input blocker is shown for `time` seconds.
  engine::Routine setDontTouchPanel(float time);
};

}  // namespace ui
