// Tests of the WAV reader: the headers it accepts, the ones it refuses and why, and samples.
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Appends the low 16 bits, low byte first, and drops anything higher: 0xfffe becomes FE FF.
void put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first, so 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

/// The parts of a WAV file a case varies; the defaults make 100 frames of 16-bit mono.
struct WavShape {
  int formatTag = 1;
  int channels = 1;
  int rate = 44100;
  int bits = 16;
  int blockAlign = -1;  // -1: channels * bits / 8
  int frames = 100;
  // 64 bits wide so that a declared size of 0xffffffff stays distinct from the -1 marker.
  int64_t declaredData = -1;  // -1: the true size
  bool extensible = false;
  bool listBeforeData = false;  // an odd-sized chunk to skip, padded
  bool dataFirst = false;
  bool noData = false;
  bool riff = true;
  // Used only when extensible is false; that form is always 40 bytes.
  int fmtSize = 16;
};

// Builds the format body and the samples, wraps them in chunks in the order the shape asks for,
// then puts the RIFF header in front. A false declared size changes only the size field, never the
// bytes written, which is how a case makes header and content disagree.
std::string build(const WavShape& w) {
  // Integer division: 24-bit mono gives 3 bytes per frame, but 4-bit mono gives 0, so the ADPCM
  // case has no sample bytes at all.
  int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
  std::string fmt;
  put16(fmt, w.extensible ? 0xfffe : static_cast<uint32_t>(w.formatTag));
  put16(fmt, static_cast<uint32_t>(w.channels));
  put32(fmt, static_cast<uint32_t>(w.rate));
  put32(fmt, static_cast<uint32_t>(w.rate * align));
  put16(fmt, static_cast<uint32_t>(align));
  put16(fmt, static_cast<uint32_t>(w.bits));
  if (w.extensible) {
    // 22 is the size of the extension that follows: 2 for valid bits, 4 for the channel mask, 2
    // for the tag and 14 for the rest of the GUID. With the 16 basic bytes and this field that
    // makes 40.
    put16(fmt, 22);
    put16(fmt, static_cast<uint32_t>(w.bits));
    put32(fmt, 0);
    put16(fmt, static_cast<uint32_t>(w.formatTag));  // sub-format GUID starts with the tag
    // Filler rather than the standard GUID tail, so the extensible case passes only while the
    // reader does not insist on those bytes.
    fmt += std::string(14, '\x01');
  }
  // A size of 12 cuts off the block size and the bit depth, the last two basic fields.
  fmt.resize(static_cast<size_t>(w.extensible ? 40 : w.fmtSize), '\0');

  std::string samples(static_cast<size_t>(w.frames * align), '\0');
  // Even samples are 1000 and odd ones are -1000 minus their byte offset, so the second sample is
  // -1002 and the fourth -1006. In stereo this makes swapped channels, lost signs or shifted
  // frames show up.
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    int16_t v = static_cast<int16_t>((i / 2) % 2 ? -1000 - static_cast<int>(i) : 1000);
    samples[i] = static_cast<char>(v & 0xff);
    samples[i + 1] = static_cast<char>((v >> 8) & 0xff);
  }
  std::string chunks;
  // The pad byte keeps the next chunk on an even offset but is left out of the size: "INFOabc"
  // declares 7 bytes and takes 8.
  auto chunk = [&](const char* id, const std::string& body, int64_t declared = -1) {
    chunks += id;
    put32(chunks,
          static_cast<uint32_t>(declared >= 0 ? declared : static_cast<int64_t>(body.size())));
    chunks += body;
    if (body.size() % 2) chunks.push_back('\0');
  };
  if (w.dataFirst) chunk("data", samples, w.declaredData);
  chunk("fmt ", fmt);
  if (w.listBeforeData) chunk("LIST", "INFOabc");
  if (!w.noData && !w.dataFirst) chunk("data", samples, w.declaredData);

  std::string file = w.riff ? "RIFF" : "RIFX";
  // Counts "WAVE" and the chunks, not the first 8 bytes of the file: 4 + 24 + 208 = 236 for the
  // default shape.
  put32(file, static_cast<uint32_t>(4 + chunks.size()));
  file += "WAVE" + chunks;
  return file;
}

struct HeaderCase {
  const char* label;
  WavShape shape;
  std::optional<size_t> frames;  // nullopt: refused
  const char* reason = "";       // part of the reason given for a refusal
};

class AudioWavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(AudioWavHeader, AcceptsPlayableAudioAndSaysWhyNot) {
  const HeaderCase& c = GetParam();
  std::string bytes = build(c.shape);
  std::string why;
  auto info = engine::parseWavHeader(bytes, bytes.size(), why);
  if (!c.frames) {
    EXPECT_FALSE(info) << c.label;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.label << ": " << why;
    // A refused header has no info, so the checks below must not be reached.
    return;
  }
  ASSERT_TRUE(info) << c.label << ": " << why;
  EXPECT_EQ(info->frames, *c.frames) << c.label;
  EXPECT_EQ(info->channels, c.shape.channels);
  EXPECT_EQ(info->sampleRate, c.shape.rate);
  EXPECT_DOUBLE_EQ(info->seconds(), static_cast<double>(*c.frames) / c.shape.rate);
}

// Makes a changed copy of the defaults in one expression, so it fits in the table. It takes a
// plain function pointer, so the lambdas passed in cannot capture.
WavShape with(void (*edit)(WavShape&)) {
  WavShape s;
  edit(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    AudioWav, AudioWavHeader,
    ::testing::Values(
        HeaderCase{"plain 16-bit mono", WavShape{}, 100},
        HeaderCase{"stereo", with([](WavShape& s) { s.channels = 2; }), 100},
        HeaderCase{"odd chunk skipped with its pad byte",
                   with([](WavShape& s) { s.listBeforeData = true; }), 100},
        HeaderCase{"extensible PCM", with([](WavShape& s) { s.extensible = true; }), 100},
        HeaderCase{"24-bit", with([](WavShape& s) { s.bits = 24; }), 100},
        HeaderCase{"float", with([](WavShape& s) {
                     s.formatTag = 3;
                     s.bits = 32;
                   }),
                   100},
        HeaderCase{"data size larger than the file is cut to the file",
                   with([](WavShape& s) { s.declaredData = 1000000; }), 100},
        HeaderCase{"streamed size 0xffffffff",
                   with([](WavShape& s) { s.declaredData = 0xffffffff; }), 100},
        HeaderCase{"not RIFF", with([](WavShape& s) { s.riff = false; }), std::nullopt, "RIFF"},
        HeaderCase{"ADPCM", with([](WavShape& s) {
                     // With a block size of 0 and no samples, other complaints would be possible
                     // too, but the reason has to name the unsupported format.
                     s.formatTag = 2;
                     s.bits = 4;
                   }),
                   std::nullopt, "unsupported"},
        HeaderCase{"block size disagrees", with([](WavShape& s) { s.blockAlign = 3; }),
                   std::nullopt, "inconsistent"},
        HeaderCase{"no channels", with([](WavShape& s) { s.channels = 0; }), std::nullopt,
                   "inconsistent"},
        HeaderCase{"short format chunk", with([](WavShape& s) { s.fmtSize = 12; }), std::nullopt,
                   "too short"},
        HeaderCase{"data before format", with([](WavShape& s) { s.dataFirst = true; }),
                   std::nullopt, "before the format"},
        HeaderCase{"no data chunk", with([](WavShape& s) { s.noData = true; }), std::nullopt,
                   "no data"},
        HeaderCase{"no samples", with([](WavShape& s) { s.frames = 0; }), std::nullopt,
                   "no samples"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "24-bit" becomes
      // 24_bit. Labels must still differ after this replacement.
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(AudioWav, HeaderCutShortBeforeAnyChunkIsRefused) {
  // Ten bytes hold "RIFF", the size and just "WA".
  std::string bytes = build(WavShape{}).substr(0, 10);
  std::string why;
  EXPECT_FALSE(engine::parseWavHeader(bytes, bytes.size(), why));
}

TEST(AudioWav, TruncatedFileKeepsTheWholeFramesItHas) {
  // Half a stereo frame at the end (one sample of two) does not count.
  WavShape s;
  s.channels = 2;
  std::string bytes = build(s);
  // Of 400 data bytes 42 are removed: ten frames of 4 bytes and one 2-byte sample. The 358 left
  // are 89 whole frames and half of another, while the header still declares 400.
  bytes.resize(bytes.size() - 4 * 10 - 2);
  std::string why;
  auto info = engine::parseWavHeader(bytes, bytes.size(), why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->frames, 89u);
}

TEST(AudioWav, Decodes16BitSamplesInterleavedAndSigned) {
  WavShape s;
  s.channels = 2;
  s.frames = 3;
  std::string why;
  auto wav = engine::decodeWav16(build(s), why);
  ASSERT_TRUE(wav) << why;
  EXPECT_EQ(wav->samples, (std::vector<int16_t>{1000, -1002, 1000, -1006, 1000, -1010}));
}

// The header parser accepts 24-bit audio, as the table above shows, so the refusal has to come
// from the decoding step.
TEST(AudioWav, DecodeRefusesAnythingButSixteenBitPcm) {
  std::string why;
  WavShape s;
  s.bits = 24;
  EXPECT_FALSE(engine::decodeWav16(build(s), why));
  EXPECT_NE(why.find("16-bit"), std::string::npos) << why;
}

}  // namespace
