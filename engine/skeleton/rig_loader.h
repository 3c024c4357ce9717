// Reads rigs from their JSON (engine/skeleton/RIG_FORMAT.md), refusing bad data with a reason.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/rig_data.h"

namespace engine {

/// Either a rig or why there is none (also logged as "SKELETON: <source>: <error>").
struct RigLoadResult {
  std::shared_ptr<const RigData> rig;
  std::string error;
  bool ok() const { return rig != nullptr; }
};

/// `source` names the text in the error messages (a file name, a test's name).
RigLoadResult loadRigFromString(std::string_view json, std::string_view source = "<string>");
/// data/Rigs/<name>.json under dataFolder().
RigLoadResult loadRig(std::string_view name);
/// loadRig once per data folder and name: every archer of a kind shares one rig. A failure is
/// logged once and tried again only when the file has changed, so a fixed file loads on the
/// next call.
std::shared_ptr<const RigData> sharedRig(std::string_view name);

}  // namespace engine
