// Reads RIFF/WAVE files: the format and length from the header, and 16-bit PCM samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavInfo {
  int formatTag = 0;  // 1 integer PCM, 3 float
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  size_t frames = 0;
  size_t dataOffset = 0;  // where the samples start in the file
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

/// The header of a WAV whose first bytes are `head` and whose whole size is `fileSize`: a data
/// chunk that claims more than the file holds is cut to what is there. Nullopt, with the
/// reason in `why`, for anything that is not PCM or float audio with at least one frame.
std::optional<WavInfo> parseWavHeader(std::string_view head, uint64_t fileSize, std::string& why);

struct WavData {
  WavInfo info;
  std::vector<int16_t> samples;  // interleaved, frames * channels
};

/// A whole 16-bit PCM WAV held in `bytes`; nullopt with `why` for any other format.
std::optional<WavData> decodeWav16(std::string_view bytes, std::string& why);

/// The header of `file`, reading only its first bytes.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& why);
/// The samples of a 16-bit PCM `file`.
std::optional<WavData> readWav16(const std::filesystem::path& file, std::string& why);

}  // namespace engine
