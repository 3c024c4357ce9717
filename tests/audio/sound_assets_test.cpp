// Checks the synthesised clips: each decodes (our reader and SDL's agree), is clean and of a
// sensible length, has the character its name promises, and the music loops without a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "tests/build_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path soundFile(const std::string& name) {
  return fs::path(build_paths::assetDir()) / "Sounds" / (name + ".wav");
}

struct ClipCase {
  const char* name;
  bool track;  // looping music (stereo allowed, at least 30 s) rather than a one-shot effect
};

const ClipCase kClips[] = {
    {"Button", false},     {"Coin", false},          {"Boom", false},         {"BuyCoin", false},
    {"CoinEnemy", false},  {"ChainUnlock", false},   {"EnemyDead", false},    {"Gift", false},
    {"HeroDead", false},   {"JavelinAttack", false}, {"JewelUpgrdes", false}, {"OpenChest", false},
    {"UnlockHero", false}, {"Win", false},           {"ArrowHit", false},     {"BowHit", false},
    {"BowThrow", false},   {"HeadShot", false},      {"Upgrades", false},     {"BG", true},
    {"InGame", true},
};

/// One channel of a decoded clip as floats in -1..1.
std::vector<float> channel(const engine::WavData& wav, int ch) {
  const int n = wav.info.channels;
  std::vector<float> out(wav.info.frames);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = wav.samples[i * n + static_cast<size_t>(ch)] / 32768.f;
  return out;
}

std::optional<engine::WavData> load(const std::string& name) {
  std::string why;
  auto wav = engine::readWav16(soundFile(name), why);
  if (!wav) ADD_FAILURE() << name << ": " << why;
  return wav;
}

/// Power-weighted mean frequency over the whole clip (Hann-windowed 2048-point frames).
double spectralCentroid(const std::vector<float>& x) {
  constexpr size_t kN = 2048;
  double weighted = 0, total = 0;
  std::vector<std::complex<double>> a(kN);
  for (size_t start = 0; start + kN <= x.size(); start += kN / 2) {
    for (size_t i = 0; i < kN; ++i)
      a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kN));
    // In-place radix-2 FFT.
    for (size_t i = 1, j = 0; i < kN; ++i) {
      size_t bit = kN >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= kN; len <<= 1) {
      std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
      for (size_t i = 0; i < kN; i += len) {
        std::complex<double> w = 1;
        for (size_t k = 0; k < len / 2; ++k, w *= step) {
          auto u = a[i + k], v = a[i + k + len / 2] * w;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 1; k < kN / 2; ++k) {
      double p = std::norm(a[k]);
      weighted += p * static_cast<double>(k) * 44100.0 / kN;
      total += p;
    }
  }
  return total > 0 ? weighted / total : 0;
}

class AudioClipFile : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipFile, DecodesCleanAndOfASensibleLength) {
  const ClipCase& c = GetParam();
  auto wav = load(c.name);
  ASSERT_TRUE(wav);
  const engine::WavInfo& info = wav->info;
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(info.bitsPerSample, 16);
  if (c.track) {
    EXPECT_GE(info.channels, 1);
    EXPECT_LE(info.channels, 2);
    EXPECT_GE(info.seconds(), 30.0);
    EXPECT_LE(info.seconds(), 180.0);
  } else {
    EXPECT_EQ(info.channels, 1) << "effects are mono";
    EXPECT_GE(info.seconds(), 0.05);
    EXPECT_LE(info.seconds(), 2.0);
  }

  // An independent decoder must read the same thing.
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV(soundFile(c.name).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.channels, info.channels);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(len, info.frames * static_cast<size_t>(info.channels) * 2);
  SDL_FreeWAV(buf);

  for (int ch = 0; ch < info.channels; ++ch) {
    std::vector<float> x = channel(*wav, ch);
    double peak = 0, sum = 0, squares = 0;
    for (float s : x) {
      peak = std::max(peak, static_cast<double>(std::fabs(s)));
      sum += s;
      squares += static_cast<double>(s) * s;
    }
    const double n = static_cast<double>(x.size());
    EXPECT_LE(20 * std::log10(peak), -1.0) << c.name << " peaks too close to full scale";
    EXPECT_GE(20 * std::log10(std::sqrt(squares / n)), -35.0) << c.name << " is nearly silent";
    EXPECT_LE(std::fabs(sum / n), 0.002) << c.name << " carries a DC offset";
    if (!c.track) {
      // A one-shot starts and ends at rest, or it clicks.
      EXPECT_LE(std::fabs(x.front()), 0.01f) << c.name;
      EXPECT_LE(std::fabs(x.back()), 0.01f) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AudioAssets, AudioClipFile, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioTrackLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioTrackLoop, EndFlowsIntoTheStartWithoutAClick) {
  auto wav = load(GetParam());
  ASSERT_TRUE(wav);
  for (int ch = 0; ch < wav->info.channels; ++ch) {
    std::vector<float> x = channel(*wav, ch);
    const size_t n = x.size(), window = 4096;
    ASSERT_GT(n, 2 * window);
    // The jump from the last sample to the first must be an ordinary one for the music either
    // side of it: no larger than all but the top 1% of the steps nearby.
    float seam = std::fabs(x.front() - x.back());
    std::vector<float> steps;
    for (size_t i = 1; i < window; ++i) {
      steps.push_back(std::fabs(x[i] - x[i - 1]));
      steps.push_back(std::fabs(x[n - i] - x[n - i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << GetParam() << " channel " << ch;

    // No fade-out and fade-in at the seam either: both sides play at a similar level.
    auto rms = [&](size_t from, size_t count) {
      double q = 0;
      for (size_t i = from; i < from + count; ++i) q += static_cast<double>(x[i]) * x[i];
      return 10 * std::log10(q / static_cast<double>(count) + 1e-12);
    };
    const size_t half = 22050;
    double head = rms(0, half), tail = rms(n - half, half);
    EXPECT_GE(head, -35.0);
    EXPECT_GE(tail, -35.0);
    EXPECT_LE(std::fabs(head - tail), 10.0) << GetParam() << " channel " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(AudioAssets, AudioTrackLoop, ::testing::Values("BG", "InGame"));

// The ear's first impression of each sound is its brightness.
struct BrightnessCase {
  const char* brighter;
  const char* darker;
};

TEST(AudioAssets, EachClipHasTheBrightnessOfWhatItIs) {
  std::map<std::string, double> centroid;
  for (const ClipCase& c : kClips) {
    auto wav = load(c.name);
    if (wav) centroid[c.name] = spectralCentroid(channel(*wav, 0));
  }
  ASSERT_EQ(centroid.size(), std::size(kClips));
  // Bells ring high, blasts and blows sit low.
  EXPECT_GE(centroid["Coin"], 1200) << "a coin should be bright";
  EXPECT_LE(centroid["Boom"], 400) << "an explosion should be dark";
  const BrightnessCase pairs[] = {
      {"Coin", "Boom"},       {"CoinEnemy", "BowHit"},      {"ChainUnlock", "ArrowHit"},
      {"HeadShot", "BowHit"}, {"JewelUpgrdes", "HeroDead"}, {"Gift", "UnlockHero"},
      {"ArrowHit", "BowHit"}, {"Button", "Boom"},
  };
  for (const BrightnessCase& p : pairs)
    EXPECT_GT(centroid[p.brighter], centroid[p.darker])
        << p.brighter << " (" << centroid[p.brighter] << " Hz) should be brighter than " << p.darker
        << " (" << centroid[p.darker] << " Hz)";
}

TEST(AudioAssets, NoTwoClipsAreTheSameSound) {
  std::map<std::vector<int16_t>, std::string> seen;
  for (const ClipCase& c : kClips) {
    auto wav = load(c.name);
    if (!wav) continue;
    auto [it, fresh] = seen.emplace(wav->samples, c.name);
    EXPECT_TRUE(fresh) << c.name << " is a copy of " << it->second;
  }
}

}  // namespace
