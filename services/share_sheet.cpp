// The process's share sheet.
#include "services/share_sheet.h"

#include "engine/log.h"

namespace Veldra::Services {

namespace {
// Keeps one process-wide callable in a function-local static, empty until setShareSheet replaces
// it; openShareSheet passes the request to it, or writes the request to the log while it is empty.
ShareSheet& sheet() {
  static ShareSheet current;
  return current;
}
}  // namespace

void setShareSheet(ShareSheet s) {
  sheet() = std::move(s);
}

void openShareSheet(const ShareRequest& request) {
  if (sheet()) return sheet()(request);
  engine::logInfo("COMMUNITY", "share " + request.file.string() + " subject " + request.subject +
                                   " text " + request.text + " (no share sheet here)");
}

}  // namespace Veldra::Services
