// TweenEditor: run options, the current run, and the actions layouts bind events to.
#include "components/tween_editor.h"

#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace components {

namespace {
// Turns operations called by name into typed actions and keeps the id of the one run a tween
// component may have going. An operation that needs an argument unpacks it with textArg or
// objectArg, which log a wrong type. For a new run, a derived TweenPlay calls cancelRun, takes its
// settings from runOptions and stores the new id with setRun.
const std::string* textArg(const engine::Value& v, const char* op) {
  if (auto* s = std::get_if<std::string>(&v)) return s;
  engine::logError("TWEEN", std::string(op) + " needs a screen name");
  return nullptr;
}

// Unlike textArg, a wrong type does not stop the call: the default handle goes on to the action.
engine::ObjectHandle objectArg(const engine::Value& v, const char* op) {
  if (auto* h = std::get_if<engine::ObjectHandle>(&v)) return *h;
  engine::logError("TWEEN", std::string(op) + " needs an object");
  return {};
}
}  // namespace

TweenEditor::TweenEditor() {
  addOperation("TweenPlay", [this](const engine::Value&) { TweenPlay(); });
  addOperation("LoadLevel", [this](const engine::Value& v) {
    // The pointer leads into v, so the name must be used before this call returns.
    if (auto* s = textArg(v, "LoadLevel")) LoadLevel(*s);
  });
  addOperation("LoadLevelAdditive", [this](const engine::Value& v) {
    if (auto* s = textArg(v, "LoadLevelAdditive")) LoadLevelAdditive(*s);
  });
  addOperation("ShowObject",
               [this](const engine::Value& v) { ShowObject(objectArg(v, "ShowObject")); });
  addOperation("HideObject",
               [this](const engine::Value& v) { HideObject(objectArg(v, "HideObject")); });
  addOperation("DestroyObject",
               [this](const engine::Value& v) { DestroyObject(objectArg(v, "DestroyObject")); });
  addOperation("PlayTween",
               [this](const engine::Value& v) { PlayTween(objectArg(v, "PlayTween")); });
}

void TweenEditor::LoadLevel(std::string_view screen) {
  world().screens().load(screen);
}

void TweenEditor::LoadLevelAdditive(std::string_view screen) {
  world().screens().loadAdditive(screen);
}

void TweenEditor::ShowObject(engine::ObjectHandle target) {
  if (engine::GameObject* obj = world().get(target)) obj->setActive(true);
}

void TweenEditor::HideObject(engine::ObjectHandle target) {
  if (engine::GameObject* obj = world().get(target)) obj->setActive(false);
}

void TweenEditor::DestroyObject(engine::ObjectHandle target) {
  if (engine::GameObject* obj = world().get(target)) obj->destroy();
}

void TweenEditor::PlayTween(engine::ObjectHandle target) {
  // Sending by name reaches the operation added in the constructor, and through it the derived
  // class's own TweenPlay.
  engine::sendMessage(world(), target, "TweenPlay");
}

engine::TweenOptions TweenEditor::runOptions(float extraDelay) const {
  engine::TweenOptions o;
  // The two delays add up: TweenShake passes 0.2, so with the default waitTime of 0.25 its first
  // shake waits 0.45 seconds.
  o.delay = extraDelay + waitTime;
  o.ease = easeType;
  o.loop = loopType;
  o.loops = -1;
  o.time = ignoreTimescale ? engine::TweenTime::Real : engine::TweenTime::Game;
  return o;
}

void TweenEditor::cancelRun() {
  // An id of 0 means no run. The world is asked only while attached, but the id is cleared either
  // way.
  if (run_ && attached()) world().tweens().cancel(run_);
  run_ = 0;
}

}  // namespace components
