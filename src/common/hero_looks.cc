/*
 * Chooses the hero's set of pictures from fixed tables by sword tier and armour level. hero_look
 * tests the legendary tiers first, then armour, then the bought sword, and that order also keeps
 * the sword index inside its table.
 */
#include "common/hero_looks.h"

#include <algorithm>

namespace velthorn {
namespace {

using enum Sprite;

// One row per tier from 20 to 80, in rising order, since hero_look computes the row from the tier.
// All four rows share one cast picture, and the last has a strike speed of 0.4 instead of 0.6.
constexpr HeroLook kBySword[] = {
    {spr_player_idle, spr_player_walk, spr_player_jump, spr_player_fall, spr_player_air_attack,
     spr_player_cast, spr_player_attack, 0.6},
    {spr_player_idle_Sword_Upgrade, spr_player_walk_Sword_Upgrade, spr_player_jump_Sword_Upgrade,
     spr_player_fall_Sword_Upgrade, spr_player_air_attack_Sword_Upgrade, spr_player_cast,
     spr_player_attack_Sword_Upgrade, 0.6},
    {spr_player_idle_Sword_Upgrade_2, spr_player_walk_Sword_Upgrade_2, spr_player_jump_Sword_Upgrade_2,
     spr_player_fall_Sword_Upgrade_2, spr_player_air_attack_Sword_Upgrade_2, spr_player_cast,
     spr_player_attack_Sword_Upgrade_2, 0.6},
    {spr_player_idle_Sword_Upgrade_3, spr_player_walk_Sword_Upgrade_3, spr_player_jump_Sword_Upgrade_3,
     spr_player_fall_Sword_Upgrade_3, spr_player_air_attack_Sword_Upgrade_3, spr_player_cast,
     spr_player_attack_Sword_Upgrade_3, 0.4},
};

// Row 0 belongs to ArmorUpgrade 1 and row 3 to ArmorUpgrade 4. The first armour still uses the
// plain cast picture.
constexpr HeroLook kByArmour[] = {
    {spr_player_idle_Armor_Upgrade, spr_player_walk_Armor_Upgrade, spr_player_jump_Armor_Upgrade,
     spr_player_fall_Armor_Upgrade, spr_player_air_attack_Armor_Upgrade, spr_player_cast,
     spr_player_attack_Armor_Upgrade, 0.4},
    {spr_player_idle_Armor_Upgrade_2, spr_player_walk_Armor_Upgrade_2, spr_player_jump_Armor_Upgrade_2,
     spr_player_fall_Armor_Upgrade_2, spr_player_air_attack_Armor_Upgrade_2, spr_player_cast_Armor_Upgrade_2,
     spr_player_attack_Armor_Upgrade_2, 0.4},
    {spr_player_idle_Armor_Upgrade_3, spr_player_walk_Armor_Upgrade_3, spr_player_jump_Armor_Upgrade_3,
     spr_player_fall_Armor_Upgrade_3, spr_player_air_attack_Armor_Upgrade_3, spr_player_cast_Armor_Upgrade_3,
     spr_player_attack_Armor_Upgrade_3, 0.5},
    {spr_player_idle_Armor_Upgrade_4, spr_player_walk_Armor_Upgrade_4, spr_player_jump_Armor_Upgrade_4,
     spr_player_fall_Armor_Upgrade_4, spr_player_air_attack_Armor_Upgrade_4, spr_player_cast_Armor_Upgrade_4,
     spr_player_attack_Armor_Upgrade_4, 0.5},
};

constexpr HeroLook kLegendary{spr_player_Idle_Velthorn,       spr_player_Walk_Velthorn,
                              spr_player_Jump_Velthorn,       spr_player_Fall_Velthorn,
                              spr_player_Air_Attack_Velthorn, spr_player_Cast_Velthorn,
                              spr_player_Velthorn_Attack_1,   0.4};

constexpr HeroLook kUltimate{spr_player_Ultimate_Velthorn_Idle,       spr_player_Ultimate_Velthorn_Walk,
                             spr_player_Ultimate_Velthorn_Jump,       spr_player_Ultimate_Velthorn_Fall,
                             spr_player_Ultimate_Velthorn_Air_Attack, spr_player_Ultimate_Velthorn_Cast,
                             spr_player_Ultimate_Velthorn_Attack_1,   0.4};

}  // namespace

// The reference points into a constant table and stays valid, but it does not follow later changes
// of equipment; ask again after an upgrade.
const HeroLook& hero_look(const Globals& globals) {
  // The ultimate tier of 1000 also passes the test for 100, so the second test tells the two
  // apart.
  if (globals.wields_velthorn()) return globals.ultimate() ? kUltimate : kLegendary;
  // Level 0 means no armour and must not reach the table; levels above 4 have no row.
  if (globals.ArmorUpgrade > 0) return kByArmour[globals.ArmorUpgrade - 1];
  // Tier 20 gives 20 / 20 - 1 = 0 and tier 80 gives 3. A tier below 20 would give a negative
  // index, which max turns into the first row.
  return kBySword[std::max(globals.SwordUpgrade / tier::kStarting - 1, 0)];
}

}  // namespace velthorn
