/*
 * Runs a table of voices that counts frames, and passes starts and stops to the speaker under the
 * same voice number. A sound that ends by itself is dropped from the table by advance_frame(),
 * without a call to the speaker.
 */
#include "engine/audio.h"

#include <tuple>

namespace engine {

void Audio::start(Sound sound, int priority, bool loop, double gain) {
  const auto worth = [](const std::optional<Playback>& voice) {
    // Tuples compare from left to right: a free voice is taken first, then the lowest priority,
    // then a one-shot before a loop, then the fewest frames left.
    return voice ? std::tuple(1, voice->priority, voice->loop, voice->frames_left)
                 : std::tuple(0, 0, false, 0);
  };
  const auto voice = std::min_element(voices_.begin(), voices_.end(),
                                      [&](const auto& a, const auto& b) { return worth(a) < worth(b); });
  // An equal priority gives way: a 5 replaces a 5 but not a 6.
  if (*voice && (*voice)->priority > priority) return;
  const SoundInfo& info = assets_.sound(sound);
  *voice = Playback{sound, priority, loop, static_cast<int>(std::ceil(info.seconds * kRoomSpeed))};
  speaker_.play(static_cast<int>(voice - voices_.begin()), info, loop, gain);
}

template <class Test>
void Audio::stop_if(Test test) {
  for (int i = 0; i < kVoices; ++i) {
    if (!voices_[i] || !test(*voices_[i])) continue;
    voices_[i].reset();
    speaker_.stop(i);
  }
}

void Audio::stop(Sound sound) {
  stop_if([sound](const Playback& playback) { return playback.sound == sound; });
}

void Audio::stop_loops() {
  stop_if([](const Playback& playback) { return playback.loop; });
}

void Audio::stop_all() {
  stop_if([](const Playback&) { return true; });
}

bool Audio::is_playing(Sound sound) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v && v->sound == sound; });
}

bool Audio::is_looping(Sound sound) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const auto& v) { return v && v->sound == sound && v->loop; });
}

std::vector<Sound> Audio::playing() const {
  std::vector<Sound> sounds;
  for (const auto& voice : voices_) {
    if (voice) sounds.push_back(voice->sound);
  }
  return sounds;
}

void Audio::advance_frame() {
  for (auto& voice : voices_) {
    // A one-shot of 0.5 seconds starts at 15 frames and frees its voice on the 15th call; a loop
    // is not counted down.
    if (voice && !voice->loop && --voice->frames_left <= 0) voice.reset();
  }
}

}  // namespace engine
