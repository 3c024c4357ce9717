// The promo clips' format: uncompressed YUV4MPEG2, 4:2:0, read a frame at a time. A clip
// comes from a download anyone may serve, so every size is checked before it is trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace Veldra::CrossPromotion {

/// Frames larger than this on either side, or clips longer than `kY4mMaxFrames`, are refused.
inline constexpr int kY4mMaxSide = 1920;
inline constexpr int kY4mMaxFrames = 3600;
/// The stream header line is at most this long (its tags are a few dozen bytes).
inline constexpr size_t kY4mMaxHeaderBytes = 1024;

struct Y4mHeader {
  int width = 0;
  int height = 0;
  int fpsNum = 0;
  int fpsDen = 1;
  /// Bytes of one frame's three planes.
  size_t frameBytes() const;
  size_t chromaWidth() const { return static_cast<size_t>(width + 1) / 2; }
  size_t chromaHeight() const { return static_cast<size_t>(height + 1) / 2; }
  double fps() const { return fpsDen > 0 ? static_cast<double>(fpsNum) / fpsDen : 0; }
};

/// Reads the stream header line (without its '\n'). False, with `why` set, when it is not a
/// progressive 4:2:0 clip of a usable size and rate.
bool parseY4mHeader(std::string_view line, Y4mHeader& out, std::string& why);

/// One clip read from `in`, frame after frame.
class Y4mReader {
 public:
  explicit Y4mReader(std::istream& in) : in_(in) {}
  /// Reads and checks the header; false with error() set.
  bool open();
  const Y4mHeader& header() const { return header_; }
  /// The next frame's planes, Y then U then V, into `planes` (resized to frameBytes()). False
  /// at the end of the clip, after kY4mMaxFrames, or on a broken frame (error() then set).
  bool nextFrame(std::vector<std::uint8_t>& planes);
  /// Back to the first frame, for a clip that loops; false when the stream cannot seek.
  bool rewind();
  int framesRead() const { return frames_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string why);

  std::istream& in_;
  Y4mHeader header_;
  std::streampos firstFrame_ = 0;
  int frames_ = 0;
  bool open_ = false;
  std::string error_;
};

}  // namespace Veldra::CrossPromotion
