// RIFF/WAVE writer: one "fmt " chunk and one "data" chunk, little-endian.
#include "tools/sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace sound {

namespace {

// Builds the whole file as one byte string in memory, header first and interleaved samples after,
// then writes it out in a single call. The two helpers append integers lowest byte first, so the
// result does not depend on the byte order of the machine.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const SoundBuffer& buffer) {
  const size_t frames = buffer.frames();
  const uint32_t channels = static_cast<uint32_t>(buffer.channels.size());
  if (frames == 0 || channels == 0) return false;
  // Two bytes per sample: one second of stereo is 44100 * 2 * 2 = 176400 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);

  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own tag and size field: the 44-byte header less 8, plus the
  // samples.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, kRate);
  put32(out, kRate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    // Each channel must hold at least `frames` samples, since the index is not checked.
    for (const Mono& ch : buffer.channels) {
      // Clamping comes before the narrowing cast, so a peak of 1.5 is written as 32767 instead of
      // wrapping to a negative value.
      float s = std::clamp(ch[i], -1.f, 1.f);
      auto v = static_cast<int16_t>(std::lround(s * 32767.f));
      put16(out, static_cast<uint16_t>(v));
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

}  // namespace sound
