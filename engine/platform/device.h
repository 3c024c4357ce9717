// Services of the device the game runs on that are not the screen, sound or input: vibration.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The phone's extras behind one seam, so desktops, headless runs and tests stand in for it.
class Device {
 public:
  virtual ~Device() = default;
  /// Vibrates for `milliseconds`; 0 or less does nothing.
  virtual void vibrate(int64_t milliseconds) = 0;
};

/// A desktop has no vibrator: each request is one info line, "DEVICE: vibrate 50 ms".
class DesktopDevice : public Device {
 public:
  void vibrate(int64_t milliseconds) override;
};

/// Keeps every request that would have reached the device, in order (tests).
class RecordingDevice : public Device {
 public:
  void vibrate(int64_t milliseconds) override;
  std::vector<int64_t> vibrations;
};

/// The device of the process; a desktop one until setDevice() replaces it.
Device& device();
/// Replaces the device (tests, a phone build); null puts a desktop one back.
void setDevice(std::unique_ptr<Device> replacement);

}  // namespace engine
