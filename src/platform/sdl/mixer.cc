#include "platform/sdl/mixer.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;

void complain(const std::string& path) { std::fprintf(stderr, "%s: %s\n", path.c_str(), Mix_GetError()); }

}  // namespace

Mixer::Mixer(std::string assets_dir) : assets_dir_(std::move(assets_dir)) {
  open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
          Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  if (open_) Mix_AllocateChannels(engine::Audio::kVoices);
}

Mixer::~Mixer() {
  music_.reset();
  effects_.clear();
  if (open_) Mix_CloseAudio();
}

void Mixer::play(int voice, const engine::SoundInfo& sound, bool loop, double gain) {
  if (!open_) return;
  stop(voice);
  const std::string path = assets_dir_ + "/" + sound.path;
  const int volume = engine::pixel(gain * MIX_MAX_VOLUME);
  if (sound.music) {
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (!music_) return complain(path);
    music_voice_ = voice;
    Mix_VolumeMusic(volume);
    Mix_PlayMusic(music_.get(), loop ? kForever : 1);
    return;
  }
  const auto [effect, is_new] = effects_.try_emplace(sound.path);
  if (is_new) effect->second.reset(Mix_LoadWAV(path.c_str()));
  if (is_new && !effect->second) complain(path);
  if (!effect->second) return;
  Mix_Volume(voice, volume);
  Mix_PlayChannel(voice, effect->second.get(), loop ? kForever : 0);
}

void Mixer::stop(int voice) {
  if (!open_) return;
  Mix_HaltChannel(voice);
  if (voice != music_voice_) return;
  music_.reset();
  music_voice_ = kNoVoice;
}

void Mixer::pause(bool paused) const {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace platform
