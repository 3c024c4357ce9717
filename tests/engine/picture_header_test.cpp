// Tests of reading a picture's declared size from its header, and of the bound on it.
#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::PictureHeader;

// Appends the low n bytes of v, highest byte first, the order in which both PNG and JPEG store
// their numbers. For example, be(b, 640, 2) appends 0x02, 0x80; bits above the n bytes are
// dropped.
void be(Bytes& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Signature and IHDR (the CRC is not read, so it is left zero): what a PNG's first 33 bytes say.
Bytes pngHeader(uint32_t w, uint32_t h, const char* chunk = "IHDR") {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 13 is the length of the IHDR body: width and height at four bytes each, then five single
  // bytes.
  be(b, 13, 4);
  // Copies exactly four characters, so `chunk` must have at least that many.
  b.insert(b.end(), chunk, chunk + 4);
  be(b, w, 4);
  be(b, h, 4);
  // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace at 0, end the
  // IHDR body; the last four zeros fill the place of the CRC.
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// SOI, then the given segments: each is a marker and its body (the length is added here).
Bytes jpeg(const std::vector<std::pair<std::uint8_t, Bytes>>& segments) {
  Bytes b = {0xff, 0xd8};
  for (const auto& [marker, body] : segments) {
    b.push_back(0xff);
    b.push_back(marker);
    // A JPEG segment's length counts its own two bytes but not the marker, hence the + 2: the 14
    // bytes of kApp0 are written with length 16. Two bytes hold it, so a body may have at most
    // 65533 bytes.
    be(b, static_cast<uint32_t>(body.size() + 2), 2);
    b.insert(b.end(), body.begin(), body.end());
  }
  return b;
}
// Body of a frame header: 8 bits a sample, then height before width, then one component (id 1,
// sampling 0x11, quantisation table 0). That makes nine bytes, with the size in bytes 1 to 4.
Bytes sof(uint32_t w, uint32_t h) {
  Bytes b = {8};
  be(b, h, 2);
  be(b, w, 2);
  b.insert(b.end(), {1, 1, 0x11, 0});
  return b;
}
const Bytes kApp0 = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
// The parentheses matter: they make 65 zero bytes, where braces would make a list of two, 65 and
// 0.
const Bytes kTable(65, 0);

TEST(PictureHeader, ReadsTheDeclaredSizeOfPngsAndJpegsAndRefusesTheRest) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<PictureHeader> want;  // nullopt: refused
  };
  const PictureHeader::Format png = PictureHeader::Format::Png, jpg = PictureHeader::Format::Jpeg;
  Bytes cut = pngHeader(64, 32);
  // Twenty bytes hold the signature (8), the chunk's length and type (4 + 4) and the width (4), so
  // the cut falls just before the height.
  cut.resize(20);
  Bytes fill = jpeg({{0xe0, kApp0}});
  fill.insert(fill.end(), {0xff, 0xff});  // fill bytes before a marker are allowed
  Bytes tail = jpeg({{0xc0, sof(640, 480)}});
  // Skips the second picture's SOI, so the bytes at the join run 0xff 0xff 0xff 0xc0: two fill
  // bytes, then the frame's own marker.
  fill.insert(fill.end(), tail.begin() + 2, tail.end());
  Bytes cutJpeg = jpeg({{0xe0, kApp0}, {0xc0, sof(640, 480)}});
  // The frame body is nine bytes and comes last, so dropping six leaves the sample depth and the
  // height but no width.
  cutJpeg.resize(cutJpeg.size() - 6);
  const std::vector<Case> cases = {
      {"a PNG", pngHeader(1920, 1080), PictureHeader{png, 1920, 1080}},
      {"a huge PNG is still read", pngHeader(30000, 30000), PictureHeader{png, 30000, 30000}},
      {"a PNG cut in its header", cut, std::nullopt},
      {"a PNG whose first chunk is not IHDR", pngHeader(64, 32, "IDAT"), std::nullopt},
      {"a PNG of no width", pngHeader(0, 32), std::nullopt},
      {"a PNG past its format's bound", pngHeader(0x80000000u, 1), std::nullopt},
      {"a baseline JPEG", jpeg({{0xe0, kApp0}, {0xdb, kTable}, {0xc0, sof(640, 480)}}),
       PictureHeader{jpg, 640, 480}},
      {"a progressive JPEG", jpeg({{0xc2, sof(65535, 65535)}}), PictureHeader{jpg, 65535, 65535}},
      {"fill bytes between segments", fill, PictureHeader{jpg, 640, 480}},
      {"the Huffman table is not a frame", jpeg({{0xc4, kTable}, {0xc1, sof(10, 20)}}),
       PictureHeader{jpg, 10, 20}},
      {"a JPEG whose scan comes before any frame", jpeg({{0xe0, kApp0}, {0xda, kTable}}),
       std::nullopt},
      {"a JPEG cut in its frame header", cutJpeg, std::nullopt},
      {"a JPEG of no height (given later, by DNL)", jpeg({{0xc0, sof(64, 0)}}), std::nullopt},
      {"a JPEG whose segment length is below its own size", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 1},
       std::nullopt},
      {"a GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
      {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const std::optional<PictureHeader> got = engine::readPictureHeader(c.bytes, &why);
    // Fatal on a mismatch, because the lines below dereference both optionals once `got` is known
    // to be set.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << why;
    if (!got) {
      // A refusal has to give a reason; `why` is new for each case, so the text can't be left from
      // an earlier one.
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(got->format, c.want->format);
    EXPECT_EQ(got->width, c.want->width);
    EXPECT_EQ(got->height, c.want->height);
  }
}

TEST(PictureHeader, TheBoundHoldsOnEachSideAndOnTheWhole) {
  struct Case {
    int w, h;
    const char* refusal;  // empty: it fits
  };
  // The bounds themselves are allowed. 4096 x 3906 is 15,998,976 pixels and fits; 4096 x 4096
  // keeps to the side limit but is 16,777,216 in all. 30000 x 30000 breaks both limits and must
  // name the side.
  const Case cases[] = {
      {1920, 1080, ""},
      {4096, 3906, ""},
      {4097, 1, "more than 4096 on a side"},
      {1, 4097, "more than 4096 on a side"},
      {30000, 30000, "30000x30000 pixels, more than 4096 on a side"},
      {4096, 4096, "more than 16000000 in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::string why =
        engine::pictureTooLarge({PictureHeader::Format::Png, c.w, c.h}, engine::PictureLimits{});
    // The fitting cases need their own check, since find("") succeeds in any string and would
    // prove nothing.
    if (*c.refusal == '\0')
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
  }
  std::string why;
  EXPECT_FALSE(engine::acceptPicture(pngHeader(30000, 30000), {}, why));
  EXPECT_NE(why.find("on a side"), std::string::npos) << why;
  EXPECT_FALSE(engine::acceptPicture(Bytes{'x'}, {}, why));
  EXPECT_NE(why.find("not a picture"), std::string::npos) << why;
  const auto fits = engine::acceptPicture(pngHeader(100, 100), {}, why);
  ASSERT_TRUE(fits);
  // `why` still held the text of the refusal before, so this shows that acceptance clears it.
  EXPECT_EQ(why, "");
  EXPECT_STREQ(fits->loader(), "PNG");
}

}  // namespace
