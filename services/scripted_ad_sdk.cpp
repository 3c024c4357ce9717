// ScriptedAdSdk: loads, shows and ends as the test's script says.
#include "services/scripted_ad_sdk.h"

#include <thread>

namespace Veldra::AdsNetwork {

// Plays an ad SDK out of a Script shared with the test. The adapter's calls are recorded there,
// and the script's answers update its state and then travel through send() to the signals that
// start() stored. Before start() there are no signals, and a notification is dropped.
template <class Fn>
void ScriptedAdSdk::Script::send(Fn fn) {
  if (!signals) return;
  if (!fromOtherThread) return fn(*signals);
  // The join finishes the handler before send() returns, so the handler must not wait for anything
  // the calling thread holds.
  std::thread([fn, s = signals] { fn(*s); }).join();
}

void ScriptedAdSdk::Script::completeLoad(AdFormat f) {
  // Ready goes up before the signal, so a handler that shows the ad at once finds it.
  ready[index(f)] = true;
  send([f](AdSdkSignals& s) { s.loaded(f); });
}

// Leaves the ready flag alone: an ad loaded earlier can still be shown after a failed load.
void ScriptedAdSdk::Script::failLoad(AdFormat f) {
  const int code = failCode;
  send([f, code](AdSdkSignals& s) { s.loadFailed(f, code); });
}

void ScriptedAdSdk::Script::end(AdFormat f, ShowEnd e) {
  showing[index(f)] = false;
  send([f, e](AdSdkSignals& s) { s.ended(f, e); });
}

void ScriptedAdSdk::start(std::string_view appId, std::shared_ptr<AdSdkSignals> signals) {
  script_->started = true;
  script_->startedWith = appId;
  script_->signals = std::move(signals);
}

void ScriptedAdSdk::load(AdFormat format, std::string_view placement) {
  Script& s = *script_;
  ++s.loads[Script::index(format)];
  s.placements.emplace_back(placement);
  switch (s.load[Script::index(format)]) {
    case Load::Instant:
      s.completeLoad(format);
      break;
    case Load::Fail:
      s.failLoad(format);
      break;
    case Load::Manual:
      break;
  }
}

bool ScriptedAdSdk::isReady(AdFormat format) const {
  return script_->ready[Script::index(format)];
}

bool ScriptedAdSdk::show(AdFormat format, std::string_view placement) {
  Script& s = *script_;
  const size_t i = Script::index(format);
  // A refused show leaves no trace in `shows` or `placements`.
  if (!s.ready[i]) return false;
  // A banner stays loaded while it is up; hide() forgets it.
  if (format != AdFormat::Banner) s.ready[i] = false;
  s.showing[i] = true;
  ++s.shows[i];
  s.placements.emplace_back(placement);
  return true;
}

// Counts the call even when nothing is showing, and sends no `ended` signal.
void ScriptedAdSdk::hide(AdFormat format) {
  Script& s = *script_;
  const size_t i = Script::index(format);
  ++s.hides[i];
  s.showing[i] = false;
  s.ready[i] = false;
}

bool ScriptedAdSdk::registerNativeArea(NativeArea area, engine::ObjectHandle object) {
  if (script_->refuseNativeAreas) return false;
  script_->nativeAreas.emplace_back(area, object);
  return true;
}

}  // namespace Veldra::AdsNetwork
