/*
 * Plays sounds through the game's own calls and checks what is still sounding afterwards. Each
 * case starts with a new Play, so no sound or switch carries over.
 */
#include "support/play.h"

namespace velthorn {
namespace {

TEST(Sounds, EffectsOverlapUntilTheSwitchIsOff) {
  Play play;
  play.game().FXDB(Sound::snd_hurt);
  play.game().FXDB(Sound::snd_hurt);
  EXPECT_EQ(play.playing(Sound::snd_hurt), 2);
  // With 1 stored, this request adds no third voice and also leaves neither of the earlier two
  // playing.
  play.save(saved::kEffectsSwitch, 1).game().FXDB(Sound::snd_hurt);
  EXPECT_EQ(play.playing(Sound::snd_hurt), 0);
}

TEST(Sounds, MusicNeverStacks) {
  Play play;
  play.game().FXDB(Sound::snd_story);
  play.game().BGFX(Sound::snd_music);
  play.game().BGFX(Sound::snd_music);
  EXPECT_EQ(play.playing(Sound::snd_music), 1);
  play.game().BGFX(Sound::snd_boss_music);
  EXPECT_EQ(play.game().audio().playing(), (std::vector{Sound::snd_story, Sound::snd_boss_music}));
}

TEST(Sounds, TheMusicGuardActsOnlyWhileSwitchAndGlobalAgree) {
  struct Case {
    int stored;
    int global;
    bool playing_before;
    int playing_after;
  };
  // Where the two disagree, the starting state is the one a wrong move would change: 1 and 0 begin
  // with music playing, which must not stop; 0 and 1 begin in silence, which must last.
  for (const Case& c :
       {Case{0, 0, false, 1}, Case{1, 1, true, 0}, Case{1, 0, true, 1}, Case{0, 1, false, 0}}) {
    Play play;
    if (c.playing_before) play.game().BGFX(Sound::snd_music);
    play.save(saved::kMusicSwitch, c.stored).globals().music = c.global;
    play.game().guarded_music(Sound::snd_music);
    EXPECT_EQ(play.playing(Sound::snd_music), c.playing_after) << c.stored << c.global;
  }
}

}  // namespace
}  // namespace velthorn
