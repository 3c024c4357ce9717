// Outside addresses go through the engine's checked opener.
#include "services/open_link.h"

#include "engine/platform/open_external.h"

namespace Veldra::Services {

bool openLink(std::string url) {
  return engine::openExternal(url);
}

}  // namespace Veldra::Services
