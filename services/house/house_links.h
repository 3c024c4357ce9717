// Where a press on a house ad leads: a hook the community service sets to open the
// desktop's browser; until then the address is only logged.
#pragma once

#include <functional>
#include <string>

namespace Veldra::House {

using LinkOpener = std::function<void(const std::string& url)>;

/// Null puts back the default, which logs the address.
void setHouseLinkOpener(LinkOpener opener);
/// Opens `url` through the hook; an empty address does nothing.
void openHouseLink(const std::string& url);

}  // namespace Veldra::House
