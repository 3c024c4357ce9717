// The promo clip reader: which headers it takes, and how it reads and ends a clip.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "services/y4m_reader.h"

namespace {

using namespace Veldra::CrossPromotion;

// One header line with what the parser should make of it. A refused row gives just the line and
// false: its numbers stay zero and are not read, because the test returns early.
struct HeaderCase {
  const char* line;
  bool ok;
  int width = 0, height = 0;
  double fps = 0;
};

class Y4mHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(Y4mHeaderTest, TakesOnlyProgressive420OfAUsableSize) {
  const HeaderCase& c = GetParam();
  Y4mHeader h;
  std::string why;
  ASSERT_EQ(parseY4mHeader(c.line, h, why), c.ok) << c.line << ": " << why;
  if (!c.ok) {
    // A refusal has to leave a reason in the string passed in.
    EXPECT_FALSE(why.empty());
    return;
  }
  EXPECT_EQ(h.width, c.width);
  EXPECT_EQ(h.height, c.height);
  // The rate is a fraction turned into a double: 30000:1001 gives 29.97003, which is within the
  // tolerance of the 29.97 in the table.
  EXPECT_NEAR(h.fps(), c.fps, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, Y4mHeaderTest,
    testing::Values(
        HeaderCase{"YUV4MPEG2 W256 H144 F12:1 Ip A1:1 C420jpeg", true, 256, 144, 12},
        HeaderCase{"YUV4MPEG2 W5 H3 F30000:1001", true, 5, 3, 29.97},
        HeaderCase{"YUV4MPEG2 W1920 H1920 F25:1 C420mpeg2 XYSCSS=420", true, 1920, 1920, 25},
        HeaderCase{"YUV4MPEG2  W2   H2 F1:1 ", true, 2, 2, 1},
        HeaderCase{"YUV4MPEG2 W1921 H10 F12:1", false}, HeaderCase{"YUV4MPEG2 W0 H10 F12:1", false},
        HeaderCase{"YUV4MPEG2 W-4 H10 F12:1", false},
        HeaderCase{"YUV4MPEG2 W99999999999 H10 F12:1", false},
        HeaderCase{"YUV4MPEG2 W16 H16 F12:1 C444", false},
        HeaderCase{"YUV4MPEG2 W16 H16 F12:1 Ct", false},
        HeaderCase{"YUV4MPEG2 W16 H16 F12:0", false},
        HeaderCase{"YUV4MPEG2 W16 H16 F1000:1", false}, HeaderCase{"YUV4MPEG2 W16 H16", false},
        HeaderCase{"YUV4MPEG2 W16 H16 F12:1 It", false}, HeaderCase{"YUV4MPEG2 H16 F12:1", false},
        HeaderCase{"YUV4MPEG2X W16 H16 F12:1", false}, HeaderCase{"RIFF W16 H16 F12:1", false},
        HeaderCase{"", false}));

// Builds one frame as it stands in a clip. Parameters must bring their own leading space, as " Ip"
// does, since nothing is put between them and the marker.
std::string frame(size_t bytes, char fill, const std::string& params = "") {
  return "FRAME" + params + "\n" + std::string(bytes, fill);
}

TEST(Y4mReaderTest, ReadsEveryFrameThenEndsAndRewinds) {
  // 3x3: 9 luma bytes and two 2x2 chroma planes.
  const std::string clip =
      "YUV4MPEG2 W3 H3 F12:1 C420jpeg\n" + frame(17, 'a') + frame(17, 'b', " Ip") + frame(17, 'c');
  std::istringstream in(clip);
  Y4mReader r(in);
  ASSERT_TRUE(r.open()) << r.error();
  // Chroma sides are halved and rounded up, so 3 gives 2, and 9 + 4 + 4 makes 17. Rounding down
  // would give 11 and lose the place of the next marker.
  EXPECT_EQ(r.header().frameBytes(), 17u);
  std::vector<uint8_t> planes;
  // Gathers the first byte of each frame, so one comparison checks both order and count.
  std::string firsts;
  while (r.nextFrame(planes)) firsts += static_cast<char>(planes[0]);
  EXPECT_EQ(firsts, "abc");
  // A normal end and a broken clip both make nextFrame return false; an empty error is what tells
  // them apart.
  EXPECT_TRUE(r.error().empty());
  // Rewinding has to work after the stream has run out, and the next read must give the first
  // frame again.
  ASSERT_TRUE(r.rewind());
  ASSERT_TRUE(r.nextFrame(planes));
  EXPECT_EQ(planes[0], 'a');
}

TEST(Y4mReaderTest, BrokenClipsStopWithAReason) {
  // A 2x2 frame takes 4 + 1 + 1 = 6 bytes, the size used for the whole frames below.
  const std::string head = "YUV4MPEG2 W2 H2 F1:1\n";
  struct Case {
    std::string text;
    int framesBefore;
  };
  const Case cases[] = {
      {head + frame(6, 'x') + frame(3, 'y'), 1},                    // last frame cut short
      {head + frame(6, 'x') + "FRAMX\n" + std::string(6, 'y'), 1},  // marker spoilt
      {head + "FRAME" + std::string(2000, ' '), 0},                 // frame line never ends
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    Y4mReader r(in);
    // The header is good in these clips, so opening succeeds and the fault appears while frames
    // are read.
    ASSERT_TRUE(r.open());
    std::vector<uint8_t> planes;
    int frames = 0;
    while (r.nextFrame(planes)) ++frames;
    EXPECT_EQ(frames, c.framesBefore);
    EXPECT_FALSE(r.error().empty());
  }
  // Nothing at all, a header without its newline, and a long run with no newline: these fail on
  // opening.
  for (const std::string& text :
       {std::string(), std::string("YUV4MPEG2 W2 H2 F1:1"), std::string(5000, 'Y')}) {
    std::istringstream in(text);
    Y4mReader r(in);
    EXPECT_FALSE(r.open());
    EXPECT_FALSE(r.error().empty());
  }
}

TEST(Y4mReaderTest, StopsAtTheFrameCap) {
  std::string clip = "YUV4MPEG2 W2 H2 F1:1\n";
  // Five frames more than the cap, so the loop has to end at the cap and not because the data ran
  // out.
  for (int i = 0; i < kY4mMaxFrames + 5; ++i) clip += frame(6, 'z');
  std::istringstream in(clip);
  Y4mReader r(in);
  ASSERT_TRUE(r.open());
  std::vector<uint8_t> planes;
  int frames = 0;
  while (r.nextFrame(planes)) ++frames;
  EXPECT_EQ(frames, kY4mMaxFrames);
}

}  // namespace
