// Opening an outside address from the services (store page, social pages, ad and promo links).
#pragma once

#include <string>

namespace Veldra::Services {

/// Opens `url` in the desktop's browser or store. Anything but an http, https or market link
/// is refused and logged; true when it was handed to the desktop.
bool openLink(std::string url);

}  // namespace Veldra::Services
