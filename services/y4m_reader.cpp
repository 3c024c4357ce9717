// YUV4MPEG2 header tags and frame markers.
#include "services/y4m_reader.h"

#include <algorithm>
#include <charconv>

namespace Veldra::CrossPromotion {

namespace {
// Parses the text header, then cuts the rest of the stream into frames of the size it gives.
// open() has to succeed before nextFrame(), which reads a marker line and then all three planes in
// one block; rewind() returns to the offset open() noted. Failures after that go through fail(),
// which keeps the reason and closes the reader, so later reads and rewinds give false.
constexpr std::string_view kMagic = "YUV4MPEG2";
constexpr std::string_view kFrame = "FRAME";

bool toInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The whole text must be used up: "30x" is refused although it starts with a number, and so is a
  // value too large for int.
  return ec == std::errc() && p == end;
}
}  // namespace

size_t Y4mHeader::frameBytes() const {
  // Odd sides round up in the chroma planes: 5x3 has 15 luma bytes and two planes of 3x2, 15 + 2 *
  // 6 = 27 in all.
  const size_t luma = static_cast<size_t>(width) * static_cast<size_t>(height);
  return luma + 2 * chromaWidth() * chromaHeight();
}

bool parseY4mHeader(std::string_view line, Y4mHeader& out, std::string& why) {
  if (line.size() > kY4mMaxHeaderBytes) return why = "header too long", false;
  if (line.substr(0, kMagic.size()) != kMagic ||
      (line.size() > kMagic.size() && line[kMagic.size()] != ' '))
    return why = "not a YUV4MPEG2 stream", false;
  // Filled aside and copied to out only at the end, so a refused header leaves out unchanged.
  Y4mHeader h;
  bool haveW = false, haveH = false, haveF = false;
  std::string_view rest = line.substr(kMagic.size());
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // The last tag has no space after it; find then gives npos, and min cuts it to what is left.
    const size_t stop = std::min(rest.find(' '), rest.size());
    const std::string_view tag = rest.substr(0, stop);
    rest.remove_prefix(stop);
    // Never empty, because the spaces before the tag were removed.
    const char kind = tag[0];
    const std::string_view value = tag.substr(1);
    if (kind == 'W') {
      haveW = toInt(value, h.width);
    } else if (kind == 'H') {
      haveH = toInt(value, h.height);
    } else if (kind == 'F') {
      // The rate is a ratio: F30000:1001 is about 29.97 frames a second.
      const size_t colon = value.find(':');
      haveF = colon != std::string_view::npos && toInt(value.substr(0, colon), h.fpsNum) &&
              toInt(value.substr(colon + 1), h.fpsDen);
    } else if (kind == 'I') {
      // Interlaced frames would show combed; only whole pictures are played.
      if (value != "p" && value != "?")
        return why = "interlaced clip (I" + std::string(value) + ")", false;
    } else if (kind == 'C') {
      if (value != "420" && value != "420jpeg" && value != "420paldv" && value != "420mpeg2")
        return why = "colour layout C" + std::string(value) + " is not 4:2:0", false;
    }
    // A (aspect) and X (extensions) change nothing here.
  }
  if (!haveW || !haveH) return why = "no width or height", false;
  // This also bounds the frame buffer: 1920x1920 needs 3686400 + 2 * 921600 = 5529600 bytes.
  if (h.width <= 0 || h.height <= 0 || h.width > kY4mMaxSide || h.height > kY4mMaxSide)
    return why = "frame size " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                 " out of range",
           false;
  if (!haveF || h.fpsNum <= 0 || h.fpsDen <= 0 || h.fps() > 120 || h.fps() < 0.5)
    return why = "no usable frame rate", false;
  out = h;
  return true;
}

bool Y4mReader::fail(std::string why) {
  error_ = std::move(why);
  open_ = false;
  return false;
}

bool Y4mReader::open() {
  std::string line;
  char c = 0;
  while (in_.get(c) && c != '\n') {
    // Tested for each byte, so a stream without a newline cannot grow the line past the limit.
    if (line.size() >= kY4mMaxHeaderBytes) return fail("header too long");
    line += c;
  }
  if (c != '\n') return fail(line.empty() ? "empty file" : "header without an end");
  std::string why;
  if (!parseY4mHeader(line, header_, why)) return fail(why);
  firstFrame_ = in_.tellg();
  frames_ = 0;
  open_ = true;
  return true;
}

bool Y4mReader::nextFrame(std::vector<std::uint8_t>& planes) {
  if (!open_ || frames_ >= kY4mMaxFrames) return false;
  char marker[5] = {};
  in_.read(marker, sizeof marker);
  // No byte at all where a marker would start is the normal end: no error is set and the reader
  // stays open, so rewind() can loop the clip.
  if (in_.gcount() == 0) return false;  // the clip's end
  if (in_.gcount() != sizeof marker || std::string_view(marker, sizeof marker) != kFrame)
    return fail("frame " + std::to_string(frames_) + " has no FRAME marker");
  // Frame parameters, if any, run to the end of the line.
  char c = 0;
  size_t skipped = 0;
  while (in_.get(c) && c != '\n')
    if (++skipped > kY4mMaxHeaderBytes) return fail("frame header too long");
  if (c != '\n') return fail("frame " + std::to_string(frames_) + " is cut short");
  planes.resize(header_.frameBytes());
  in_.read(reinterpret_cast<char*>(planes.data()), static_cast<std::streamsize>(planes.size()));
  if (static_cast<size_t>(in_.gcount()) != planes.size())
    return fail("frame " + std::to_string(frames_) + " is cut short");
  ++frames_;
  return true;
}

bool Y4mReader::rewind() {
  if (!error_.empty() && !open_) return false;
  // Reading to the end leaves the stream's fail bit set, and seekg() does nothing until it is
  // cleared.
  in_.clear();
  in_.seekg(firstFrame_);
  if (!in_) return fail("cannot go back to the first frame");
  frames_ = 0;
  open_ = true;
  return true;
}

}  // namespace Veldra::CrossPromotion
