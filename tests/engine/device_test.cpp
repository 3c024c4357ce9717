// The device seam: the desktop writes a line per vibration, a recording device keeps them.
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log.h"

namespace {

TEST(Device, TheDesktopSaysEachVibrationInOneLine) {
  engine::setDevice(nullptr);
  engine::setVerbose(true);
  testing::internal::CaptureStderr();
  engine::device().vibrate(50);
  engine::device().vibrate(0);
  engine::device().vibrate(-3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "DEVICE: vibrate 50 ms\n");
}

TEST(Device, ARecordingDeviceStandsInUntilItIsTakenAway) {
  auto recorder = std::make_unique<engine::RecordingDevice>();
  engine::RecordingDevice* seen = recorder.get();
  engine::setDevice(std::move(recorder));
  engine::device().vibrate(40);
  engine::device().vibrate(0);
  engine::device().vibrate(50);
  EXPECT_EQ(seen->vibrations, (std::vector<int64_t>{40, 50}));
  engine::setDevice(nullptr);
  EXPECT_NE(dynamic_cast<engine::DesktopDevice*>(&engine::device()), nullptr);
}

}  // namespace
