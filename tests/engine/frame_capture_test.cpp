// Reading the drawn frame back: a headless host draws the frame a capture asks for, and the
// picture shrinks and writes as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/object/world.h"
#include "engine/platform/host.h"
#include "engine/render/frame_capture.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

namespace {

namespace fs = std::filesystem;

// Asks for a picture on its first frame and keeps what the end of that frame read.
class Capturer : public engine::Component {
 public:
  std::optional<engine::FrameImage> got;
  void start() override { startRoutine(capture()); }

 private:
  engine::Routine capture() {
    engine::wantFrame();
    co_await engine::EndOfFrame{};
    got = engine::readFrame();
  }
};

TEST(FrameCapture, AHeadlessHostDrawsTheFrameACaptureAsksFor) {
  engine::World world;
  auto& capturer = world.create("Capturer").addComponent<Capturer>();
  {
    engine::HostConfig config;
    config.headless = true;
    config.seconds = 0.1;
    engine::Host host;
    ASSERT_TRUE(host.open(config));
    EXPECT_EQ(host.run(world), 0);
    ASSERT_TRUE(capturer.got) << "the frame was not drawn, or not read";
    EXPECT_EQ(capturer.got->width, 1920);
    EXPECT_EQ(capturer.got->height, 1080);
    // The host's clear colour, not an undrawn (black) surface.
    EXPECT_NE(capturer.got->rgb[0] + capturer.got->rgb[1] + capturer.got->rgb[2], 0);
  }
  EXPECT_EQ(engine::frameSource(), nullptr) << "a closed host leaves no renderer behind";
  world.clear();
}

TEST(FrameCapture, ShrinksByAveragingAndWritesAPng) {
  engine::FrameImage img{4, 2, {}};
  // Left half black, right half white.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 3; ++c) img.rgb.push_back(x < 2 ? 0 : 255);
  const engine::FrameImage small = engine::shrinkImage(img, 2);
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 1);
  EXPECT_EQ(small.rgb, (std::vector<unsigned char>{0, 0, 0, 255, 255, 255}));
  EXPECT_EQ(engine::shrinkImage(img, 8).width, 4) << "never enlarged";

  const fs::path file =
      fs::temp_directory_path() / ("bowrider-png-" + std::to_string(::getpid()) + ".png");
  std::string why;
  ASSERT_TRUE(engine::writePng(img, file, why)) << why;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 4);
  EXPECT_EQ(s->h, 2);
  SDL_FreeSurface(s);
  fs::remove(file);
  EXPECT_FALSE(engine::writePng(engine::FrameImage{}, file, why));
  EXPECT_FALSE(engine::writePng(img, fs::path("/dev/null/x.png"), why));
  EXPECT_FALSE(fs::exists("/dev/null/x.png.part"));
}

}  // namespace
