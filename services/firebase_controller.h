// FirebaseController: starts the analytics SDK, records the login event once and reports
// dependency problems in the log.
#pragma once

#include <memory>

#include "engine/object/component.h"
#include "engine/time/routine.h"
#include "services/social_sdks.h"

namespace Veldra::Services {

class FirebaseController : public engine::Component {
 public:
  /// Null takes the logged stand-in.
  explicit FirebaseController(std::unique_ptr<AnalyticsSdk> sdk = nullptr);

  /// The login event and the dependency check, once, on the service's first frame.
  void start() override;

  AnalyticsSdk& sdk() { return *sdk_; }
  /// The check has answered (whatever it said).
  bool dependenciesChecked() const { return checked_; }

 private:
  engine::Routine awaitDependencies();

  std::unique_ptr<AnalyticsSdk> sdk_;
  bool checked_ = false;
};

}  // namespace Veldra::Services
