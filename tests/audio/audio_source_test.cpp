// Tests of AudioSource on the silent backend: how long clips sound, restart, stop, loop, volume
// and mute, missing clips, the source's life with its object, and the fallbacks.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/host.h"
#include "tests/engine/temp_assets.h"

namespace {

namespace fs = std::filesystem;

/// A quiet 440 Hz tone of `seconds` as 16-bit mono at 44.1 kHz.
void writeTone(const fs::path& file, double seconds) {
  // Writes the low byte first, as WAV files need: 44100 is AC44 in hex, so four bytes go out as
  // 44, AC, 00, 00.
  auto put = [](std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * 44100));
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 bytes of headers plus two per frame. Half a
  // second is 22050 frames, so 44136.
  put(out, 36 + frames * 2, 4);
  out << "WAVEfmt ";
  // The format chunk is 16 bytes long: PCM, one channel, 44100 frames a second, 88200 bytes a
  // second, 2 bytes a frame and 16 bits a sample. The rates must change together, since 88200 is
  // 44100 * 2.
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, 44100, 4);
  put(out, 88200, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out << "data";
  put(out, frames * 2, 4);
  // The step of 0.0627 radians is 2 pi * 440 / 44100. Going through int16_t first keeps the sign
  // bits of the negative half of the wave.
  for (uint32_t i = 0; i < frames; ++i)
    put(out, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.0627))), 2);
}

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Clips "Short" (0.5 s), "Long" (2 s), "Blip" (0.1 s) and a damaged "Broken" in a fresh asset
// folder, a fresh silent backend, and a world to put sources in.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path sounds = assets_.dir() / "Sounds";
    writeTone(sounds / "Short.wav", 0.5);
    writeTone(sounds / "Long.wav", 2.0);
    writeTone(sounds / "Blip.wav", 0.1);
    // Carries the RIFF and WAVE marks but no proper chunks, so the file is found and then fails to
    // decode, unlike a clip that does not exist.
    std::ofstream(sounds / "Broken.wav", std::ios::binary) << "RIFF0000WAVEjunk";
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio system. It is good only until
    // the backend is replaced.
    silent_ = backend.get();
    engine::audio().setBackend(std::move(backend));
  }
  void TearDown() override {
    // The world is emptied first, so the sources go while the backend holding their voices is
    // still set.
    world_.clear();
    engine::audio().setBackend(nullptr);
  }

  engine::AudioSource& source(std::string clip, bool loop = false) {
    return world_.create("Speaker").addComponent<engine::AudioSource>(std::move(clip), loop);
  }
  /// Frames of 1/60 s real time, the world stepping and the audio moving on as the host does.
  void run(double seconds) {
    // Rounding keeps floating error from losing a frame: 0.45 s is 27 frames and 0.05 s is 3.
    for (int frames = static_cast<int>(std::lround(seconds * 60)); frames > 0; --frames) {
      world_.step(1.f / 60);
      // Has to follow the step, which moves the clock on, so that the audio gets this frame's
      // time. The unscaled time keeps sounds running when the time scale is 0.
      engine::audio().update(world_.clock().unscaledDeltaTime());
      world_.endFrame();
    }
  }

  enginetest::TempAssets assets_;
  engine::World world_;
  engine::SilentAudioBackend* silent_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  engine::AudioSource& s = source("Short");
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(silent_->voices().size(), 1u);
  EXPECT_EQ(silent_->voices()[0].clip, "Short");
  EXPECT_DOUBLE_EQ(silent_->voices()[0].length, 0.5);
  run(0.45);
  EXPECT_TRUE(s.isPlaying());
  run(0.05);
  EXPECT_FALSE(s.isPlaying()) << "thirty frames make the half second";
  EXPECT_TRUE(silent_->voices().empty());
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileTheGameIsPaused) {
  engine::AudioSource& s = source("Short");
  // Stops game time only; run still feeds the audio real time, so 0.6 s outlasts the 0.5 s clip.
  world_.clock().setTimeScale(0);
  s.play();
  run(0.6);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
  engine::AudioSource& s = source("Short");
  s.play();
  run(0.3);
  s.play();
  ASSERT_EQ(silent_->voices().size(), 1u) << "the earlier play is cut off, not layered";
  EXPECT_DOUBLE_EQ(silent_->voices()[0].position, 0);
  run(0.4);
  EXPECT_TRUE(s.isPlaying()) << "0.7 s after the first play, 0.4 s into the second";
  // The log of started clips keeps both plays, although only one voice is left.
  EXPECT_EQ(silent_->started(), (std::deque<std::string>{"Short", "Short"}));
}

TEST_F(AudioSourceTest, StopSilencesAtOnce) {
  engine::AudioSource& s = source("Long");
  s.play();
  run(0.1);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(silent_->voices().empty());
  // Stopping a source that is already silent must do no harm.
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysOnAndWrapsRound) {
  engine::AudioSource& s = source("Short", true);
  s.play();
  run(1.3);
  ASSERT_TRUE(s.isPlaying());
  ASSERT_EQ(silent_->voices().size(), 1u);
  // 1.3 s is two full passes of 0.5 s plus 0.3 s. The position wraps while playedFor keeps
  // counting, and the tolerance covers the rounding of 78 added frames.
  EXPECT_NEAR(silent_->voices()[0].position, 0.3, 1e-4);
  EXPECT_NEAR(silent_->voices()[0].playedFor, 1.3, 1e-4);
}

TEST_F(AudioSourceTest, LoopFlagTakesEffectAtTheNextPlay) {
  engine::AudioSource& s = source("Short");
  s.play();
  // Set after the play began, so the running voice still ends at 0.5 s. The next play picks the
  // flag up and is still sounding after 0.6 s.
  s.setLoop(true);
  run(0.6);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  run(0.6);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  engine::AudioSource& s = source("Long");
  s.setVolume(0.5f);
  s.play();
  ASSERT_EQ(silent_->voices().size(), 1u);
  EXPECT_FLOAT_EQ(silent_->voices()[0].volume, 0.5f);
  s.setMute(true);
  EXPECT_FLOAT_EQ(silent_->voices()[0].volume, 0);
  run(0.2);
  EXPECT_TRUE(s.isPlaying()) << "muted sounds go on, unheard";
  s.setMute(false);
  EXPECT_FLOAT_EQ(silent_->voices()[0].volume, 0.5f);
  EXPECT_NEAR(silent_->voices()[0].position, 0.2, 1e-4) << "heard again where it has got to";
  // Volume is held between 0 and 1: 3 reads back as 1, and -1 reaches the voice as 0.
  s.setVolume(3);
  EXPECT_FLOAT_EQ(s.volume(), 1);
  s.setVolume(-1);
  EXPECT_FLOAT_EQ(silent_->voices()[0].volume, 0);
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
  engine::AudioSource& s = source("Long");
  s.setMute(true);
  s.play();
  ASSERT_EQ(silent_->voices().size(), 1u);
  EXPECT_FLOAT_EQ(silent_->voices()[0].volume, 0);
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayAndStopWithIt) {
  engine::AudioSource& s = source("Long");
  s.play();
  s.playOneShot("Blip");
  s.playOneShot("Blip", 0.5f);
  EXPECT_EQ(silent_->voices().size(), 3u);
  // Voices stand in starting order here, so index 2 is the second Blip, the one played at half
  // volume.
  EXPECT_FLOAT_EQ(silent_->voices()[2].volume, 0.5f);
  // Nine frames outlast both 0.1 s blips, leaving only the long clip.
  run(0.15);
  EXPECT_EQ(silent_->voices().size(), 1u);
  EXPECT_TRUE(s.isPlaying());
  s.playOneShot("Blip");
  s.stop();
  EXPECT_TRUE(silent_->voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  engine::AudioSource& s = source("Long");
  s.play();
  // Changing the clip only silences the source; the new clip waits for the next play.
  s.setClip("Short");
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(silent_->voices().empty());
  s.play();
  ASSERT_EQ(silent_->voices().size(), 1u);
  EXPECT_EQ(silent_->voices()[0].clip, "Short");
}

TEST_F(AudioSourceTest, ClipIsLoadedOnceAndKept) {
  engine::AudioSource& s = source("Short");
  s.play();
  // With the file gone a reload would fail, so a second play that sounds proves the clip was kept.
  fs::remove(assets_.dir() / "Sounds" / "Short.wav");
  s.play();
  EXPECT_TRUE(s.isPlaying()) << "the second play must not go back to the file";
  EXPECT_EQ(engine::audio().clipSeconds("Short"), 0.5);
}

TEST_F(AudioSourceTest, EmptyClipPlaysNothingAndSaysNothing) {
  engine::AudioSource& s = source("");
  ::testing::internal::CaptureStderr();
  s.play();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(err.empty()) << err;
}

struct BadClipCase {
  const char* clip;
  // Text that the log line must contain, which tells a missing file from a damaged one.
  const char* reason;
};

// The base fixture is already a GoogleTest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AudioSourceBadClip : public AudioSourceTest,
                           public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(AudioSourceBadClip, IsLoggedOnceAndStaysSilent) {
  const BadClipCase& c = GetParam();
  engine::AudioSource& a = source(c.clip);
  // A second source with the same clip shows that the report is once per clip and not per source:
  // three plays, one line.
  engine::AudioSource& b = source(c.clip);
  ::testing::internal::CaptureStderr();
  a.play();
  a.play();
  b.play();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  EXPECT_TRUE(silent_->voices().empty());
  EXPECT_EQ(count(err, "clip '" + std::string(c.clip) + "'"), 1u) << err;
  EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  EXPECT_EQ(engine::audio().clipSeconds(c.clip), std::nullopt);
  // The rest of the sound goes on as before.
  engine::AudioSource& good = source("Short");
  good.play();
  EXPECT_TRUE(good.isPlaying());
}

// The last two cases spell a path to a Short.wav that does exist. They must still be not found,
// because a clip is named by its plain name and not by a path.
INSTANTIATE_TEST_SUITE_P(AudioSource, AudioSourceBadClip,
                         ::testing::Values(BadClipCase{"Nope", "not found"},
                                           BadClipCase{"Broken", "cannot be played"},
                                           BadClipCase{"../Sounds/Short", "not found"},
                                           BadClipCase{"Sounds\\Short", "not found"}));

struct GoneCase {
  const char* label;
  // Takes both the object and its source, so a case can act on either one.
  std::function<void(engine::GameObject&, engine::AudioSource&)> act;
};

class AudioSourceGone : public AudioSourceTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(AudioSourceGone, SilencesTheSourceAndRefusesPlay) {
  engine::GameObject& obj = world_.create("Speaker");
  // Looped, so the silence checked below cannot come from the clip reaching its end.
  engine::AudioSource& s = obj.addComponent<engine::AudioSource>("Long", true);
  s.play();
  ASSERT_TRUE(s.isPlaying());
  // Taken beforehand, because after a destroy and the flush neither obj nor s may be touched; the
  // handle can still be asked whether the object lives.
  const engine::ObjectHandle handle = obj.handle();
  GetParam().act(obj, s);
  world_.flushDestroyed();
  EXPECT_TRUE(silent_->voices().empty()) << GetParam().label;
  // False only for the destroyed object, so playing again is tried just on the disabled and
  // inactive cases.
  if (world_.get(handle)) {
    s.play();
    EXPECT_FALSE(s.isPlaying()) << GetParam().label << ": play on a sleeping source";
  }
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, AudioSourceGone,
    ::testing::Values(GoneCase{"disabled", [](engine::GameObject&,
                                              engine::AudioSource& s) { s.setEnabled(false); }},
                      GoneCase{"object inactive", [](engine::GameObject& o,
                                                     engine::AudioSource&) { o.setActive(false); }},
                      GoneCase{"object destroyed",
                               [](engine::GameObject& o, engine::AudioSource&) { o.destroy(); }}),
    [](const auto& info) {
      // Test names cannot hold spaces, so "object inactive" becomes object_inactive.
      std::string name = info.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheObjectWakes) {
  engine::GameObject& obj = world_.create("Music");
  // The object sleeps before the source is added, so adding it starts nothing and the first sound
  // comes from waking.
  obj.setActive(false);
  engine::AudioSource& s = obj.addComponent<engine::AudioSource>("Long", true, true);
  EXPECT_FALSE(s.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  run(0.5);
  obj.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  obj.setActive(true);
  ASSERT_EQ(silent_->voices().size(), 1u);
  // Waking starts the clip afresh rather than resuming at the 0.5 s it had reached.
  EXPECT_DOUBLE_EQ(silent_->voices()[0].position, 0);
}

TEST_F(AudioSourceTest, HeadlessHostMovesTheSoundsOnEachFrame) {
  engine::HostConfig config;
  config.headless = true;
  // Lies between the 0.1 s and 0.5 s clips, so the test fails if the host leaves the audio
  // standing still or moves it much too far.
  config.seconds = 0.25;
  engine::Host host;
  ASSERT_TRUE(host.open(config));
  ASSERT_NE(engine::audio().silent(), nullptr);
  engine::AudioSource& longer = source("Short");
  engine::AudioSource& shorter = source("Blip");
  longer.play();
  shorter.play();
  EXPECT_EQ(host.run(world_), 0);
  EXPECT_TRUE(longer.isPlaying()) << "0.25 s into a 0.5 s clip";
  EXPECT_FALSE(shorter.isPlaying()) << "a 0.1 s clip is over";
}

TEST(AudioDevice, FailingToOpenFallsBackToSilenceAndPlaysOn) {
  enginetest::TempAssets assets;
  writeTone(assets.dir() / "Sounds" / "Short.wav", 0.5);
  // Held as a copy, since the text getenv points to may change once the variable is set again.
  std::optional<std::string> previous;
  if (const char* v = std::getenv("SDL_AUDIODRIVER")) previous = v;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  bool opened = engine::audio().openDevice();
  std::string err = ::testing::internal::GetCapturedStderr();
  // Put back before the checks, so later tests see the old setting. A variable that was not set is
  // removed again rather than left empty.
  if (previous)
    ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(opened);
  EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
  ASSERT_NE(engine::audio().silent(), nullptr);
  engine::VoiceId voice = engine::audio().play("Short");
  // Voice 0 stands for no voice, so a real one shows that play works without a device.
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(engine::audio().isPlaying(voice));
  // There is no fixture to clean up here, so the silent backend is removed by hand to keep it from
  // reaching later tests.
  engine::audio().setBackend(nullptr);
}

}  // namespace
