// The notice line and the input blocker.
#include "ui/notices.h"

#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace ui {

namespace {
// A handle that resolves to nothing is passed over, so a screen may leave either panel unset.
void setVisible(engine::World& w, engine::ObjectHandle h, bool visible) {
  if (engine::GameObject* o = w.get(h)) o->setActive(visible);
}
}  // namespace

Notices::~Notices() {
  game::detach(game::views().notices, static_cast<game::NoticeView*>(this));
}

// A component that fails to claim the instance returns before attaching, so it never becomes the
// game's notice line.
void Notices::awake() {
  if (!claimInstance()) return;
  game::attach(game::views().notices, static_cast<game::NoticeView*>(this));
}

void Notices::setNoticationText(const std::string& s) {
  setNoticationText(s, kNoticeSeconds);
}

void Notices::setNoticationText(const std::string& s, float f) {
  engine::GameObject* o = world().get(noticationText);
  if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->text = s;
  // The earlier hide must go first: a notice shown at 0 s for 3 s would otherwise close one shown
  // at 2 s after a single second.
  cancelInvoke("hideNotice");
  setVisible(world(), noticationTextPanel, true);
  invoke("hideNotice", f, [this] { setVisible(world(), noticationTextPanel, false); });
}

void Notices::notice(const std::string& text, float seconds) {
  setNoticationText(text, seconds > 0 ? seconds : kNoticeSeconds);
}

engine::Routine Notices::setDontTouchPanel(float time) {
  // With no blocker the routine ends at once instead of waiting out `time`.
  if (!world().get(dontTouchPanel)) co_return;
  setVisible(world(), dontTouchPanel, true);
  co_await engine::WaitSeconds{time};
  setVisible(world(), dontTouchPanel, false);
}

}  // namespace ui
