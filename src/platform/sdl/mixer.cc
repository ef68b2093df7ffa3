#include "platform/sdl/mixer.h"

#include <SDL.h>

#include <array>
#include <cstdio>

#include "engine/audio.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;

constexpr int kChannels = 2;
/// The bake gives lengths to the millisecond; a decoder may end a little before or after.
constexpr double kLengthTolerance = 0.01;

/// Decodes a whole file. Mix_LoadWAV would lose the file's handle when it holds no sound.
Mix_Chunk* load_whole(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  return chunk;
}

void limit(void* limiter, Uint8* stream, int bytes) {
  static_cast<Limiter*>(limiter)->process({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
}

}  // namespace

Mixer::Mixer(std::string assets_dir) : assets_dir_(std::move(assets_dir)) {
  open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
          Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kChannels, kBufferSamples, nullptr, 0) == 0;
  if (!open_) return;
  Mix_AllocateChannels(engine::Audio::kVoices);
  Mix_SetPostMix(limit, &limiter_);
}

Mixer::~Mixer() {
  music_.reset();
  effects_.clear();
  if (open_) Mix_CloseAudio();
}

void Mixer::play(int voice, const engine::SoundInfo& sound, bool loop, double gain) {
  if (!open_) return;
  stop(voice);
  // The narration is as large as all other effects together, so only those in use are kept.
  if (sound.music) forget_idle_effects();
  const std::string path = assets_dir_ + "/" + sound.path;
  const int volume = engine::pixel(gain * MIX_MAX_VOLUME);
  if (sound.music) {
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (!music_) return complain(path, Mix_GetError());
    // Streamed, so the length that the file's last page gives is all there is to go by.
    check_length(path, sound, Mix_MusicDuration(music_.get()));
    music_voice_ = voice;
    Mix_VolumeMusic(volume);
    Mix_PlayMusic(music_.get(), loop ? kForever : 1);
    return;
  }
  const auto [effect, is_new] = effects_.try_emplace(sound.path);
  if (is_new) {
    effect->second.reset(load_whole(path));
    if (!effect->second) complain(path, Mix_GetError());
    if (effect->second) {
      check_length(path, sound,
                   static_cast<double>(effect->second->alen) / (kSampleRate * kChannels * sizeof(float)));
    }
  }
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

void Mixer::complain(const std::string& path, const std::string& problem) {
  if (named_.insert(path).second) std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
}

void Mixer::check_length(const std::string& path, const engine::SoundInfo& sound, double seconds) {
  // Less than 0 is a length that the file does not give.
  if (seconds < 0 || seconds >= sound.seconds - kLengthTolerance) return;
  std::array<char, 96> problem{};
  std::snprintf(problem.data(), problem.size(), "it is cut short, at %.3f of its %.3f seconds", seconds,
                sound.seconds);
  complain(path, problem.data());
}

void Mixer::forget_idle_effects() {
  std::erase_if(effects_, [](const auto& effect) {
    for (int voice = 0; voice < engine::Audio::kVoices; ++voice) {
      if (Mix_Playing(voice) != 0 && Mix_GetChunk(voice) == effect.second.get()) return false;
    }
    return true;
  });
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
