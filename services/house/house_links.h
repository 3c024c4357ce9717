// Where a press on a house ad leads: the desktop's browser, or a hook tests set.
#pragma once

#include <functional>
#include <string>

namespace Veldra::House {

using LinkOpener = std::function<void(const std::string& url)>;

/// Null puts back the default, which opens the address through Services::openLink.
void setHouseLinkOpener(LinkOpener opener);
/// Opens `url` through the hook; an empty address does nothing.
void openHouseLink(const std::string& url);

}  // namespace Veldra::House
