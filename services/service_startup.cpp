// The services' start-up: wait for the network, ask the country, download the configuration.
// Every request goes through engine::http() and is waited on by a routine, so no frame waits.
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "services/reachability.h"
#include "services/service_controller.h"
#include "services/service_settings.h"

namespace Veldra::Services {

namespace {
constexpr const char* kTag = "SERVICES";
constexpr float kRecheckSeconds = 10;
// A probe only needs the status line; a long reply is cut off, still counting as an answer.
constexpr size_t kProbeBytes = 16 * 1024;
}  // namespace

/// One request's reply, filled in by the client's callback and read by the routine.
struct ServiceController::Download {
  engine::HttpRequestId id = 0;
  bool done = false;
  engine::HttpResponse response;
};

std::shared_ptr<ServiceController::Download> ServiceController::fetch(
    const std::string& url, const engine::HttpOptions& options) {
  auto d = std::make_shared<Download>();
  d->id = engine::http().get(url, options, [d](engine::HttpResponse&& r) {
    d->response = std::move(r);
    d->done = true;
  });
  requests_.push_back(d->id);
  return d;
}

void ServiceController::start() {
  if (instance != this) return;
  // The frame loop already runs at 60 frames a second, the target the services want.
  if (!serviceSettings().online) {
    engine::logInfo(kTag, "offline: no geolocation, no configuration, no ads this run");
    return;
  }
  LoadNetword();
}

void ServiceController::onDestroy() {
  for (engine::HttpRequestId id : requests_) engine::http().cancel(id);
  requests_.clear();
}

void ServiceController::LoadNetword() {
  // Once a run: a sequence under way or ended is not started again.
  if (stage_ != Stage::Idle && stage_ != Stage::WaitingForNetwork) return;
  // One check at a time: a probe in flight answers this call too.
  if (!requests_.empty()) return;
  cancelInvoke("LoadNetword");
  stage_ = Stage::WaitingForNetwork;
  // The platform's check answers at once; otherwise the probe answers on a later frame.
  auto answered = std::make_shared<bool>(hasReachabilityCheck());
  engine::HttpRequestId probe = 0;
  if (!*answered) {
    const ServiceSettings& s = serviceSettings();
    probe = probeReachability(s.geolocationHost + "/", s.httpOptions(kProbeBytes),
                              [answered](bool) { *answered = true; });
    requests_.push_back(probe);
  }
  startRoutine(networkCheck(std::move(answered), probe));
}

// Waits poll a frame at a time: gcc 12 destroys a co_await operand's captures twice, and
// locals in nested blocks too.
engine::Routine ServiceController::networkCheck(std::shared_ptr<bool> answered,
                                                engine::HttpRequestId probe) {
  while (!*answered) co_await engine::NextFrame{};
  std::erase(requests_, probe);
  if (!internetReachable()) {
    engine::logInfo(kTag, "Disconnect...............");
    invoke("LoadNetword", kRecheckSeconds, [this] { LoadNetword(); });
    co_return;
  }
  engine::logInfo(kTag, "Connecting...............Let's Go");
  GetNetworkInfo();
}

void ServiceController::GetNetworkInfo() {
  if (stage_ != Stage::WaitingForNetwork) return;
  stage_ = Stage::Geolocating;
  startRoutine(geolocation());
}

engine::Routine ServiceController::geolocation() {
  const ServiceSettings& s = serviceSettings();
  const auto reply = fetch(s.geolocationUrl(), s.httpOptions(s.maxReplyBytes));
  while (!reply->done) co_await engine::NextFrame{};
  std::erase(requests_, reply->id);
  if (!reply->response.ok()) {
    engine::logError(
        kTag, "geolocation failed: " + reply->response.error + "; no configuration this run");
    stage_ = Stage::Ended;
    co_return;
  }
  // Logs the reply and "load file s3", or why it was refused.
  if (!applyNetworkInfo(reply->response.text())) {
    stage_ = Stage::Ended;
    co_return;
  }
  LoadJsonFromURL();
}

void ServiceController::LoadJsonFromURL() {
  if (stage_ != Stage::Geolocating) return;
  stage_ = Stage::Downloading;
  engine::logInfo(kTag, "bat dau doc file s3");
  LoadAdsConfig(getURL, [this](std::string text) {
    // An empty download was logged by the client (or is simply empty): nothing to apply.
    stage_ = !text.empty() && applyConfig(text) ? Stage::Configured : Stage::Ended;
  });
}

void ServiceController::LoadAdsConfig(const std::string& url,
                                      std::function<void(std::string)> callback) {
  engine::logInfo(kTag, "load file s3");
  loadFileFromURL(url, [callback = std::move(callback)](engine::HttpResponse&& r) {
    if (callback) callback(r.ok() ? std::string(r.text()) : std::string());
  });
}

void ServiceController::loadFileFromURL(const std::string& url,
                                        std::function<void(engine::HttpResponse&&)> callback) {
  engine::logInfo(kTag, "load file s3 lan nua");
  engine::logInfo(kTag, "S3 :" + engine::loggableUrl(url));
  if (url.empty()) {
    // Nobody is called back: the sequence ends here.
    if (stage_ == Stage::Downloading) stage_ = Stage::Ended;
    return;
  }
  startRoutine(download(url, std::move(callback)));
}

engine::Routine ServiceController::download(std::string url,
                                            std::function<void(engine::HttpResponse&&)> callback) {
  const ServiceSettings& s = serviceSettings();
  const auto reply = fetch(url, s.httpOptions(s.maxReplyBytes));
  while (!reply->done) co_await engine::NextFrame{};
  std::erase(requests_, reply->id);
  if (callback) callback(std::move(reply->response));
}

}  // namespace Veldra::Services
