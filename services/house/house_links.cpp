// The link hook; by default a pressed ad opens its link in the desktop's browser.
#include "services/house/house_links.h"

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "services/open_link.h"

namespace Veldra::House {

namespace {
LinkOpener& opener() {
  static LinkOpener hook;
  return hook;
}
}  // namespace

void setHouseLinkOpener(LinkOpener hook) {
  opener() = std::move(hook);
}

void openHouseLink(const std::string& url) {
  if (url.empty()) return;
  if (opener()) return opener()(url);
  engine::logInfo("HOUSE", "ad pressed; it leads to " + engine::loggableUrl(url));
  Services::openLink(url);
}

}  // namespace Veldra::House
