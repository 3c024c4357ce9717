// The show, hide and remove operations.
#include "campaign/destroy_game_object.h"

#include "engine/object/world.h"
#include "engine/ui/text.h"

namespace campaign {

namespace {

// Takes the delay from an operation's argument: a float passes as it is, an int is converted (3
// becomes 3.0), and an argument of another type gives 0.
float seconds(const engine::Value& v) {
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0;
}

// An argument that is not a handle becomes a default handle; the operations below look the object
// up and do nothing when the lookup finds none.
engine::ObjectHandle handleOf(const engine::Value& v) {
  const engine::ObjectHandle* h = std::get_if<engine::ObjectHandle>(&v);
  return h ? *h : engine::ObjectHandle{};
}

}  // namespace

DestroyGameObject::DestroyGameObject() {
  addOperation("destroy", [this](const engine::Value&) { destroy(); });
  addOperation("destroyTime", [this](const engine::Value& v) { destroyTime(seconds(v)); });
  addOperation("setActiveTrue", [this](const engine::Value&) { setActiveTrue(); });
  addOperation("setActiveFalse", [this](const engine::Value&) { setActiveFalse(); });
  addOperation("setActiveTrueTime",
               [this](const engine::Value& v) { setActiveTrueTime(seconds(v)); });
  addOperation("setActiveFalseTime",
               [this](const engine::Value& v) { setActiveFalseTime(seconds(v)); });
  addOperation("setActiveFalsePopupOff",
               [this](const engine::Value& v) { setActiveFalsePopupOff(handleOf(v)); });
  addOperation("setColorText", [this](const engine::Value& v) { setColorText(handleOf(v)); });
}

void DestroyGameObject::destroy() {
  gameObject().destroy();
}

// Waits on the scheduler rather than in a routine, so hiding the object meanwhile does not hold up
// its removal.
void DestroyGameObject::destroyTime(float f) {
  invoke("destroyTime", f, [this] { gameObject().destroy(); });
}

void DestroyGameObject::setActiveTrue() {
  gameObject().setActive(true);
}

void DestroyGameObject::setActiveFalse() {
  gameObject().setActive(false);
}

engine::Routine DestroyGameObject::setActiveAfter(float f, bool b) {
  co_await engine::WaitSeconds{f};
  gameObject().setActive(b);
}

// The test is on the whole hierarchy, so a hidden parent also sends the wait to the scheduler.
void DestroyGameObject::setActiveTrueTime(float f) {
  // A hidden object runs no routine: a delayed show waits on the scheduler instead.
  if (!gameObject().activeInHierarchy()) {
    invoke("setActiveTrueTime", f, [this] { gameObject().setActive(true); });
    return;
  }
  startRoutine(setActiveAfter(f, true));
}

void DestroyGameObject::setActiveFalseTime(float f) {
  startRoutine(setActiveAfter(f, false));
}

void DestroyGameObject::setActiveFalsePopupOff(engine::ObjectHandle g) {
  if (engine::GameObject* o = world().get(g)) o->setActive(false);
}

void DestroyGameObject::setColorText(engine::ObjectHandle t) {
  engine::GameObject* o = world().get(t);
  if (auto* label = o ? o->getComponentInChildren<engine::Text>() : nullptr) label->color.a = 0;
}

}  // namespace campaign
