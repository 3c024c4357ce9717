// The process-wide device and the desktop and recording stand-ins.
#include "engine/platform/device.h"

#include <string>

#include "engine/log.h"

namespace engine {

namespace {
// Keeps the process-wide device in a function-local static, built as a DesktopDevice on first use;
// device() lends it out and setDevice() swaps it.
std::unique_ptr<Device>& slot() {
  static std::unique_ptr<Device> current = std::make_unique<DesktopDevice>();
  return current;
}
}  // namespace

void DesktopDevice::vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  logInfo("DEVICE", "vibrate " + std::to_string(milliseconds) + " ms");
}

void RecordingDevice::vibrate(int64_t milliseconds) {
  if (milliseconds > 0) vibrations.push_back(milliseconds);
}

Device& device() {
  return *slot();
}

void setDevice(std::unique_ptr<Device> replacement) {
  // Assigning destroys the previous device, so references taken from device() earlier end here.
  slot() = replacement ? std::move(replacement) : std::make_unique<DesktopDevice>();
}

}  // namespace engine
