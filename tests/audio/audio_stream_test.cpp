// Tests of streamed music: which clips stream, one track at a time over effects that go on, and
// on SDL_mixer's dummy device that tracks go through the music player while effects use channels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "tests/engine/temp_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::audio;

/// A quiet tone of `seconds` as 16-bit mono at 22.05 kHz.
void writeTone(const fs::path& file, double seconds) {
  // Writes the low `bytes` bytes of v, lowest first, as WAV fields require whatever the host's
  // byte order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
  auto put = [](std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  constexpr uint32_t kRate = 22050;
  // Rounding instead of truncating keeps 0.3 s at 6615 frames even if the product lands just
  // below.
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * kRate));
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 more header bytes plus 2 per frame, so 13266
  // for 0.3 s.
  put(out, 36 + frames * 2, 4);
  out << "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, kRate, 4);
  put(out, kRate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out << "data";
  put(out, frames * 2, 4);
  // The step of 0.125 radians per sample gives about 439 Hz. Going through int16_t first keeps the
  // bit pattern of negative samples when they are widened to unsigned.
  for (uint32_t i = 0; i < frames; ++i)
    put(out, static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.125))), 2);
}

// Two tracks longer than the streaming bar and an effect well under it.
class AudioStream : public ::testing::Test {
 protected:
  // Track lengths are derived from kStreamedSeconds, so they stay above the bar if it moves.
  void SetUp() override {
    engine::setVerbose(false);
    fs::path sounds = assets_.dir() / "Sounds";
    writeTone(sounds / "Menu.wav", engine::AudioSystem::kStreamedSeconds + 2);
    writeTone(sounds / "Battle.wav", engine::AudioSystem::kStreamedSeconds + 1);
    writeTone(sounds / "Blip.wav", 0.3);
    audio().setBackend(std::make_unique<engine::SilentAudioBackend>());
  }
  // audio() outlives the fixture, so the backend is reset here to keep one test's voices from
  // reaching the next.
  void TearDown() override { audio().useSilent(); }
  // As a member it is destroyed only after TearDown() has reset the audio system.
  enginetest::TempAssets assets_;
};

TEST_F(AudioStream, LongClipsStreamOneAtATimeWhileEffectsPlayOn) {
  EXPECT_TRUE(audio().streamed("Menu"));
  EXPECT_TRUE(audio().streamed("Battle"));
  EXPECT_FALSE(audio().streamed("Blip"));
  EXPECT_FALSE(audio().streamed("Nowhere"));
  EXPECT_NEAR(*audio().clipSeconds("Menu"), engine::AudioSystem::kStreamedSeconds + 2, 1e-3);

  engine::VoiceId menu = audio().play("Menu", true);
  engine::VoiceId blip = audio().play("Blip");
  ASSERT_NE(menu, 0u);
  EXPECT_TRUE(audio().isPlaying(menu));
  EXPECT_TRUE(audio().isPlaying(blip));
  engine::VoiceId battle = audio().play("Battle", true);
  EXPECT_FALSE(audio().isPlaying(menu)) << "the next track takes over";
  EXPECT_TRUE(audio().isPlaying(battle));
  EXPECT_TRUE(audio().isPlaying(blip)) << "effects are not tracks";
  // Playing the same track again restarts it, still alone.
  engine::VoiceId again = audio().play("Battle", true);
  EXPECT_FALSE(audio().isPlaying(battle));
  EXPECT_TRUE(audio().isPlaying(again));
  audio().stop(again);
  EXPECT_FALSE(audio().isPlaying(again));
  // Only Blip is left: replaced and stopped tracks must leave the silent backend's list, not just
  // report that they are not playing.
  EXPECT_EQ(audio().silent()->voices().size(), 1u);
}

/// The mixer backend on SDL's dummy audio driver: a real mixer, no sound card.
class AudioStreamMixer : public AudioStream {
 protected:
  // The clips are written first, and the driver variable is set before openDevice() because SDL
  // reads it when audio is initialised. After a skip GoogleTest still runs TearDown(), so the
  // variable is restored then too.
  void SetUp() override {
    AudioStream::SetUp();
    // The value is copied into a string because the later setenv() may invalidate the pointer from
    // getenv().
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) previous_ = v;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio().openDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  }
  void TearDown() override {
    audio().useSilent();
    if (previous_)
      ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    else
      ::unsetenv("SDL_AUDIODRIVER");
  }
  // Empty means the variable was not set, in which case TearDown() removes it.
  std::optional<std::string> previous_;
};

TEST_F(AudioStreamMixer, TracksGoThroughTheMusicPlayerAndEffectsThroughChannels) {
  ASSERT_EQ(std::string(audio().backend().name()), "mixer");
  engine::VoiceId menu = audio().play("Menu", true, 0.5f);
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "no channel holds the track";
  // Passing -1 queries the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 must give 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio().setVolume(menu, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

  engine::VoiceId blip = audio().play("Blip");
  // Mix_Playing(-1) counts busy channels, so the effect adds one while the music stays uncounted.
  EXPECT_EQ(Mix_Playing(-1), 1);
  engine::VoiceId battle = audio().play("Battle", true);
  EXPECT_FALSE(audio().isPlaying(menu));
  EXPECT_TRUE(audio().isPlaying(battle));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio().stop(blip);
  audio().stop(battle);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(audio().isPlaying(battle));
}

}  // namespace
