// Fuzz target: a promo clip anyone may serve. The reader must refuse or read it within its
// bounds, never reading a frame larger than its checked header allows.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "services/y4m_reader.h"
#include "tests/fuzz/fuzz_game.h"

using namespace Veldra::CrossPromotion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(fuzz::asText(data, size)));
  Y4mReader reader(in);
  if (!reader.open()) {
    fuzz::expect(!reader.error().empty(), "a refused clip says why");
    return 0;
  }
  const Y4mHeader& h = reader.header();
  fuzz::expect(h.width > 0 && h.width <= kY4mMaxSide && h.height > 0 && h.height <= kY4mMaxSide,
               "frame sizes within bounds");
  std::vector<uint8_t> planes;
  int frames = 0;
  while (reader.nextFrame(planes)) {
    fuzz::expect(planes.size() == h.frameBytes(), "each frame is exactly one frame's planes");
    fuzz::expect(++frames <= kY4mMaxFrames, "no more frames than the cap");
  }
  fuzz::expect(frames == reader.framesRead(), "frames counted as read");
  if (reader.rewind()) {
    int again = 0;
    while (reader.nextFrame(planes)) ++again;
    fuzz::expect(again == frames, "a rewound clip reads the same frames");
  }
  return 0;
}
