// SDL_mixer device, chunks and channels, and the music stream.
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_file.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Channels kept back from effects so a loop always finds one: music, ambience.
constexpr int kLoopChannels = 2;

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // Small buffer: a shot should be heard the frame it is fired.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = std::string("Mix_OpenAudio: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  backend->bytesPerSecond_ =
      static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kLoopChannels);
  backend->channelVoice_.assign(kChannels, 0);
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::load(ClipId id, std::string_view, const std::filesystem::path& file,
                             std::string& why) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    why = Mix_GetError();
    return false;
  }
  double seconds = bytesPerSecond_ > 0 ? chunk->alen / bytesPerSecond_ : 0;
  clips_[id] = {chunk, nullptr, seconds};
  return true;
}

bool MixerAudioBackend::loadStreamed(ClipId id, std::string_view, const std::filesystem::path& file,
                                     std::string& why) {
  auto info = readWavInfo(file, why);
  if (!info) return false;
  // Opens the file and reads its header; samples are read a buffer at a time as it plays.
  Mix_Music* music = Mix_LoadMUS(file.string().c_str());
  if (!music) {
    why = Mix_GetError();
    return false;
  }
  clips_[id] = {nullptr, music, info->seconds()};
  return true;
}

double MixerAudioBackend::clipSeconds(ClipId id) const {
  auto it = clips_.find(id);
  return it == clips_.end() ? 0 : it->second.seconds;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
  for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
    if (channelVoice_[ch] == voice) return ch;
  return -1;
}

bool MixerAudioBackend::start(VoiceId voice, ClipId clip, bool loop, float volume) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return false;
  if (it->second.music) {
    Mix_VolumeMusic(mixVolume(volume));
    // Another track playing is cut off: the music player plays one at a time.
    if (Mix_PlayMusic(it->second.music, loop ? -1 : 1) != 0) return false;
    musicVoice_ = voice;
    return true;
  }
  // Loops look in the kept-back channels first; effects only among the rest.
  int channel = -1;
  for (int ch = loop ? 0 : kLoopChannels; ch < kChannels && channel < 0; ++ch)
    if (!Mix_Playing(ch)) channel = ch;
  if (channel < 0) return false;
  // Volume first, so the first buffer mixed is already at the right level.
  Mix_Volume(channel, mixVolume(volume));
  // A looping chunk on a channel repeats sample-exact, so the seam stays as rendered.
  if (Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0) < 0) return false;
  channelVoice_[channel] = voice;
  return true;
}

void MixerAudioBackend::stop(VoiceId voice) {
  if (voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  int ch = channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[ch] = 0;
}

void MixerAudioBackend::stopAll() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  musicVoice_ = 0;
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
  if (voice == musicVoice_) {
    Mix_VolumeMusic(mixVolume(volume));
    return;
  }
  int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
  if (voice && voice == musicVoice_) return Mix_PlayingMusic() != 0;
  int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

}  // namespace engine
