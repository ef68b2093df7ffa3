#pragma once

#include <array>

namespace velthorn {

/// The values of SwordUpgrade: the hero's sword level, and the hp that one hit takes.
namespace tier {
inline constexpr int kStarting = 20;
inline constexpr int kSword1 = 40;
inline constexpr int kSword2 = 60;
inline constexpr int kSword3 = 80;
inline constexpr int kLegendary = 100;
inline constexpr int kUltimate = 1000;
}  // namespace tier

enum class Ring { None, Shield, Dash, Force, Ice };

/// What outlives an instance, and the room. Whatever must outlive the program is in Save.ini instead.
struct Globals {
  // The hero.
  int PlayerHp = 3;
  int PlayerMaxHp = 3;
  int PlayerMana = 3;
  int PlayerMaxMana = 3;
  int SwordUpgrade = tier::kStarting;
  bool SwordTripleAttack = false;
  int ArmorUpgrade = 0;
  bool right = false;
  bool left = false;
  bool Dash = false;
  bool Playerknockback = false;

  // Rings and stones. A stone is held only while its count is exactly 1.
  bool MRShields = false;
  bool MRDash = false;
  bool MRForce = false;
  bool MRIce = false;
  Ring currentMacicRing = Ring::None;
  int InfinityStoneLava = 0;
  int InfinityStoneMetal = 0;
  int InfinityStoneIce = 0;
  int PowerStone = 100;
  int MaxPowerStone = 100;

  // Gold: taken in this run, banked before it, and a working copy of the saved total.
  int gold = 0;
  int currentGold = 0;
  int MaxGold = 0;

  // Potions, in the same three forms.
  int HPotion = 0;
  int currentHP = 0;
  int MaxHP = 0;
  int MPotion = 0;
  int currentMP = 0;
  int MaxMP = 0;

  // The level tally. Both arrays count from 1.
  std::array<int, 97> jail{};     ///< By cage number: that villager is free.
  std::array<int, 34> BigStar{};  ///< By cage slot: freed in this run.
  int jail_GUI = 0;
  int maxjail_GUI = 3;
  bool TresureChest = false;

  // Routing.
  int level = 0;
  int next = 0;
  bool button_big_star = false;

  int music = 0;  ///< The music switch as set during this launch; see Game::guarded_music.
  bool dialogue = false;

  int purse() const { return gold + currentGold; }
  bool wields_velthorn() const { return SwordUpgrade >= tier::kLegendary; }
  bool ultimate() const { return SwordUpgrade == tier::kUltimate; }
  bool holds_all_stones() const {
    return InfinityStoneLava == 1 && InfinityStoneMetal == 1 && InfinityStoneIce == 1;
  }
};

}  // namespace velthorn
