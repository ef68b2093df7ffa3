// Every boss is beaten in its own room, with nothing but keys.

#include <utility>

#include "bot/boss_tactics.h"
#include "support/play.h"

namespace velthorn {
namespace {

// Caps a fight in steps, so that a boss the tactics cannot finish fails the has_work check instead
// of hanging the run.
constexpr int kLongestFight = 30000;

struct Fight {
  Room room;
  Type boss;
  Sound music_after;
  bool legendary;
};

// GoogleTest finds this by argument-dependent lookup, and its output also becomes the test's name,
// so it must be unique per fight and hold only letters, digits and underscores.
void PrintTo(const Fight& fight, std::ostream* out) {
  *out << name_of(fight.boss) << (fight.legendary ? "_with_Velthorn" : "_with_starting_sword");
}

/// Returns when nothing is left to strike, or the hero has fallen.
void fight_it_out(Play& play) {
  bot::BossTactics tactics;
  bot::Keys keys;
  for (int frame = 0; frame < kLongestFight && play.globals().PlayerHp > 0; ++frame) {
    if (!bot::BossTactics::has_work(play.game())) break;
    // Keeps the last step's keys while storing the new ones, since feed takes both sets to tell
    // presses from releases.
    const bot::Keys before = std::exchange(keys, tactics.decide(play.game()));
    bot::feed(play.game().input(), before, keys);
    play.step();
  }
  // Lets go of the keys still held, or they would stay down in the steps the test takes next.
  bot::feed(play.game().input(), keys, {});
}

class BossFight : public testing::TestWithParam<Fight> {};

TEST_P(BossFight, IsWonWithoutRings) {
  const Fight& fight = GetParam();
  Play play;
  if (fight.legendary) play.save(saved::kVelthorn);
  play.enter(fight.room).step(30);
  ASSERT_EQ(play.playing(Sound::snd_boss_music), 0) << "the boss engages a hero who has only just arrived";
  ASSERT_GT(play.count(Type::Wall), 0);

  fight_it_out(play);
  ASSERT_GT(play.globals().PlayerHp, 0);
  ASSERT_FALSE(bot::BossTactics::has_work(play.game()));
  play.step();
  EXPECT_EQ(play.count(Type::Wall), 0);
  EXPECT_EQ(play.playing(Sound::snd_boss_music), 0);
  EXPECT_EQ(play.playing(fight.music_after), 1);
  // Each stone belongs to one boss, so both counters stay 0 after the ice boss and the final boss.
  EXPECT_EQ(play.globals().InfinityStoneLava, fight.boss == Type::Dark_Knight ? 1 : 0);
  EXPECT_EQ(play.globals().InfinityStoneMetal, fight.boss == Type::Boss_Golum ? 1 : 0);
  EXPECT_EQ(play.ini().is_set(saved::kCredits), fight.boss == Type::Final_Boss);
  if (fight.boss == Type::Final_Boss) {
    EXPECT_EQ(play.step_until_in(Room::rm_Ending), 59);
  }
}

// Pairs each of the four bosses with both swords, which makes eight tests.
std::vector<Fight> all_fights() {
  std::vector<Fight> fights;
  for (const bool legendary : {false, true}) {
    fights.push_back({Room::rm_lvl_Boss, Type::Dark_Knight, Sound::snd_music, legendary});
    fights.push_back({Room::rm_Act_2_lvl_Boss, Type::Boss_Golum, Sound::snd_music_Act_2, legendary});
    fights.push_back({Room::rm_Act_3_lvl_Boss, Type::Boss_Ice, Sound::snd_music_Act_3, legendary});
    fights.push_back({Room::rm_Final_Boss, Type::Final_Boss, Sound::snd_music_Act_3, legendary});
  }
  return fights;
}

INSTANTIATE_TEST_SUITE_P(, BossFight, testing::ValuesIn(all_fights()), testing::PrintToStringParamName());

}  // namespace
}  // namespace velthorn
