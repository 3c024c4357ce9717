// RIFF chunk walking for WAV headers and 16-bit sample decoding.
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <fstream>

#include "engine/resources/resources.h"

namespace engine {

namespace {

// Reads WAV headers by walking the file's chunks until the sample data, and decodes 16-bit samples
// on request. The header check works on bytes in memory and takes the file size separately, so a
// clip's length can be found from the head of a file alone. Failures return nullopt with the
// reason in `why`. The two byte readers do no bounds checks; their callers must make sure the
// bytes exist.
uint32_t le16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
// Low half first: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(std::string_view b, size_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16);
}

// The extensible format keeps the real format tag in the first two bytes of its sub-format GUID.
constexpr int kExtensible = 0xfffe;
// Headers past this many bytes are not worth reading; real files keep "data" near the top.
constexpr size_t kHeadBytes = 64 * 1024;

}  // namespace

std::optional<WavInfo> parseWavHeader(std::string_view head, uint64_t fileSize, std::string& why) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
    why = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false;
  int blockAlign = 0;
  size_t at = 12;
  // A chunk header takes eight bytes, a four-letter id and a size, so fewer than that end the
  // walk. Chunks other than the two handled here are stepped over.
  while (at + 8 <= head.size()) {
    std::string_view id = head.substr(at, 4);
    // Held in 64 bits so that adding the padding byte to the largest 32-bit size cannot wrap to
    // zero.
    uint64_t size = le32(head, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > head.size()) {
        why = "format chunk is too short";
        return std::nullopt;
      }
      info.formatTag = static_cast<int>(le16(head, body));
      info.channels = static_cast<int>(le16(head, body + 2));
      info.sampleRate = static_cast<int>(le32(head, body + 4));
      blockAlign = static_cast<int>(le16(head, body + 12));
      info.bitsPerSample = static_cast<int>(le16(head, body + 14));
      if (info.formatTag == kExtensible && size >= 40 && body + 26 <= head.size())
        info.formatTag = static_cast<int>(le16(head, body + 24));
      haveFormat = true;
    } else if (id == "data") {
      // The format must be known first, because the data size is turned into frames with its block
      // size.
      if (!haveFormat) {
        why = "data comes before the format chunk";
        return std::nullopt;
      }
      bool pcm = info.formatTag == 1 && (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                         info.bitsPerSample == 24 || info.bitsPerSample == 32);
      bool flt = info.formatTag == 3 && (info.bitsPerSample == 32 || info.bitsPerSample == 64);
      if (!pcm && !flt) {
        why = "unsupported encoding (format " + std::to_string(info.formatTag) + ", " +
              std::to_string(info.bitsPerSample) + " bits)";
        return std::nullopt;
      }
      // Stereo 16-bit must give a block of 2 * 16 / 8 = 4 bytes. Requiring a match with at least
      // one channel also keeps the division below from dividing by zero.
      if (info.channels < 1 || info.channels > 8 || info.sampleRate <= 0 ||
          blockAlign != info.channels * info.bitsPerSample / 8) {
        why = "inconsistent format (" + std::to_string(info.channels) + " channels, " +
              std::to_string(info.sampleRate) + " Hz, block " + std::to_string(blockAlign) + ")";
        return std::nullopt;
      }
      // The declared size may run past the end of the file. With data at byte 44 of a 1044-byte
      // file and a claim of 4000, 1000 bytes count, or 250 frames of 4 bytes.
      uint64_t available = fileSize > body ? fileSize - body : 0;
      info.frames =
          static_cast<size_t>(std::min(size, available) / static_cast<uint64_t>(blockAlign));
      info.dataOffset = body;
      if (info.frames == 0) {
        why = "no samples";
        return std::nullopt;
      }
      return info;
    }
    // Chunks are padded to an even length.
    at = body + static_cast<size_t>(size + (size & 1));
  }
  why = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<WavData> decodeWav16(std::string_view bytes, std::string& why) {
  // Passing the size of the bytes in hand caps the frame count to them, which keeps the sample
  // loop below within `bytes`.
  auto info = parseWavHeader(bytes, bytes.size(), why);
  if (!info) return std::nullopt;
  if (info->formatTag != 1 || info->bitsPerSample != 16) {
    why = "not 16-bit PCM";
    return std::nullopt;
  }
  WavData data{*info, {}};
  const size_t count = info->frames * static_cast<size_t>(info->channels);
  data.samples.resize(count);
  for (size_t i = 0; i < count; ++i)
    data.samples[i] = static_cast<int16_t>(le16(bytes, info->dataOffset + 2 * i));
  return data;
}

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    why = "cannot read the file";
    return std::nullopt;
  }
  std::string head(static_cast<size_t>(std::min<uint64_t>(size, kHeadBytes)), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was really read, so the zero filling is not parsed as chunks.
  head.resize(static_cast<size_t>(in.gcount()));
  // The full file size goes along with the partial head; measuring by the head would cut long
  // clips short.
  return parseWavHeader(head, size, why);
}

std::optional<WavData> readWav16(const std::filesystem::path& file, std::string& why) {
  auto bytes = readFile(file);
  if (!bytes) {
    why = "cannot read the file";
    return std::nullopt;
  }
  return decodeWav16(*bytes, why);
}

}  // namespace engine
