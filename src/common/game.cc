/*
 * Holds what the game's objects share: sound behind the saved switches, achievements, freezing of
 * play, and equipment. The sound methods read their switch from the ini store on each call, so a
 * changed switch takes effect at the next call.
 */
#include "common/game.h"

#include "engine/room_plan.h"

namespace velthorn {
namespace {

constexpr int kSwitchOn = 0;
constexpr int kSwitchOff = 1;
constexpr int kComplete = 100;

// Hearts or mana after their first and their second upgrade.
constexpr int kRaisedVitals = 4;
constexpr int kHighestVitals = 5;

// Enemy_Parent covers the critters, the piranhas and the bosses.
constexpr Type kFrozenWithPlay[] = {Type::Enemy_Parent,
                                    Type::Control,
                                    Type::Inventory,
                                    Type::Brain_system_collector,
                                    Type::Brain_system_collector_Act_2,
                                    Type::Brain_system_collector_Act_3};

}  // namespace

// The store and the settings are kept by reference and must outlive the game; the services are
// copied.
Game::Game(const Ingredients& with, std::uint64_t seed)
    : World(with.assets, with.registry, with.speaker, seed),
      ini(with.ini),
      settings(with.settings),
      services(with.services) {}

void Game::FXDB(Sound sound) {
  const double setting = ini.read(saved::kEffectsSwitch);
  if (setting == kSwitchOn) audio().play(sound, kSoundPriority);
  if (setting == kSwitchOff) audio().stop(sound);
}

void Game::BGFX(Sound track) {
  const double setting = ini.read(saved::kMusicSwitch);
  // A track that already loops is left running, so repeated calls do not restart it.
  if (setting == kSwitchOn && !audio().is_looping(track)) {
    audio().stop_loops();
    audio().loop(track, kSoundPriority);
  }
  if (setting == kSwitchOff) audio().stop(track);
}

void Game::guarded_music(Sound track) {
  // globals.music starts each launch at 0. A saved 1 then differs from it and the call does
  // nothing, while a saved 0 matches and plays.
  if (ini.read(saved::kMusicSwitch) == globals.music) BGFX(track);
}

void Game::stop_act_music() {
  for (const Act& act : acts()) audio().stop(act.music);
}

void Game::post_achievement(Achievement achievement) {
  services.games.post_achievement(settings.achievements[index_of(achievement)].id, kComplete);
}

void Game::increment_achievement(Achievement achievement) {
  services.games.increment_achievement(settings.achievements[index_of(achievement)].id, 1);
}

void Game::freeze_play() { deactivate(kFrozenWithPlay); }
void Game::resume_play() { activate(kFrozenWithPlay); }

void Game::load_equipment() {
  // Later lines overwrite earlier ones, so the highest sword wins: with Sword and Sword2 set, the
  // tier goes to 40, then 60. The tiers 100 and 1000 are not set here.
  if (ini.read(saved::kSword) == 0) globals.SwordUpgrade = tier::kStarting;
  if (ini.is_set(saved::kSword)) globals.SwordUpgrade = tier::kSword1;
  if (ini.is_set(saved::kSword2)) globals.SwordUpgrade = tier::kSword2;
  if (ini.is_set(saved::kSword3)) globals.SwordUpgrade = tier::kSword3;

  if (ini.is_set(saved::kArmor)) {
    globals.PlayerHp = globals.PlayerMaxHp = kRaisedVitals;
    globals.ArmorUpgrade = 1;
  }
  // Each vital is refilled along with its maximum. Without a saved armour, the values in globals
  // stay as they were.
  if (ini.is_set(saved::kArmor2)) {
    globals.PlayerMana = globals.PlayerMaxMana = kRaisedVitals;
    globals.ArmorUpgrade = 2;
  }
  if (ini.is_set(saved::kArmor3)) globals.ArmorUpgrade = 3;
  if (ini.is_set(saved::kArmor4)) {
    globals.PlayerMana = globals.PlayerMaxMana = kHighestVitals;
    globals.ArmorUpgrade = 4;
    // The fourth armour always brings mana to 5, but hearts rise from 4 to 5 only when kArmor
    // holds 2.
    if (ini.read(saved::kArmor) == saved::kArmorComplete) {
      globals.PlayerHp = globals.PlayerMaxHp = kHighestVitals;
    }
  }
}

bool Game::admits(const Placement& placement) {
  const std::string_view when = placement.values.text_or("when", "");
  // Without a `when` the thing is always admitted. A word other than the two matches neither
  // phase, so it is never admitted.
  return when.empty() || when == (ini.is_set(saved::kTutorialDone) ? "village" : "tutorial");
}

}  // namespace velthorn
