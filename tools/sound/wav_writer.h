// Saves a SoundBuffer as a 16-bit PCM WAV file at 44.1 kHz.
#pragma once

#include <filesystem>

#include "tools/sound/sound_buffer.h"

namespace sound {

/// False when the file cannot be written or the buffer is empty.
bool writeWav(const std::filesystem::path& file, const SoundBuffer& buffer);

}  // namespace sound
