// Plays a downloaded promo clip into a picture on its panel at the clip's own rate (real
// time, so a paused game does not freeze it). Until a frame is up, or when the clip cannot be
// read, the panel's still picture shows instead: the panel is never blank.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "services/y4m_reader.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Veldra::CrossPromotion {

class PromoVideoPlayer : public engine::Component {
 public:
  PromoVideoPlayer();

  /// The picture the frames go to; hidden until the first frame is up.
  engine::Image* screen = nullptr;
  /// Shown while there is nothing to play: the promo banner (or icon) and a line of text.
  engine::GameObject* still = nullptr;
  engine::Image* stillImage = nullptr;
  bool isLooping = true;

  /// The address to play (the video player's "url"); play() downloads it into the cache.
  std::string url;
  void play();
  void stop();
  /// Plays a clip already on disk.
  void playFile(const std::filesystem::path& file);

  bool isPlaying() const { return reader_ != nullptr; }
  bool showingStill() const;
  int framesShown() const { return framesShown_; }
  /// The image-cache name the frames are drawn under.
  const std::string& frameName() const { return frameName_; }

  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void showStill();
  bool showNextFrame();

  std::string frameName_;
  std::ifstream file_;
  std::unique_ptr<Y4mReader> reader_;
  std::vector<std::uint8_t> planes_;
  double clipTime_ = 0;
  int framesShown_ = 0;
  uint64_t playId_ = 0;           // a late download for an earlier play() is not shown
  std::uint32_t imageOwner_ = 0;  // the screen the frames were charged to
};

}  // namespace Veldra::CrossPromotion
