// Costs of the audio bookkeeping a frame pays: starting a cached clip, and moving voices on.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"

namespace {

// A fresh silent backend over the built assets (build/assets/Sounds).
engine::AudioSystem& silentAudio() {
  engine::audio().setBackend(std::make_unique<engine::SilentAudioBackend>());
  return engine::audio();
}

void BM_PlayAndStopCachedClip(benchmark::State& state) {
  engine::AudioSystem& audio = silentAudio();
  audio.stop(audio.play("ArrowHit"));  // the first play loads the clip
  for (auto _ : state) {
    engine::VoiceId v = audio.play("ArrowHit");
    benchmark::DoNotOptimize(v);
    audio.stop(v);
  }
}
BENCHMARK(BM_PlayAndStopCachedClip);

void BM_AdvanceVoices(benchmark::State& state) {
  engine::AudioSystem& audio = silentAudio();
  for (int i = 0; i < state.range(0); ++i) audio.play("InGame", true);
  for (auto _ : state) audio.update(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceVoices)->Arg(8)->Arg(64);

}  // namespace
