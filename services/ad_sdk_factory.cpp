// The process's registered SDK factory.
#include "services/ad_sdk_factory.h"

#include <utility>

namespace Veldra::Services {

namespace {
AdSdkFactory& registered() {
  static AdSdkFactory factory;
  return factory;
}
}  // namespace

void setAdSdkFactory(AdSdkFactory factory) {
  registered() = std::move(factory);
}

const AdSdkFactory& adSdkFactory() {
  return registered();
}

}  // namespace Veldra::Services
