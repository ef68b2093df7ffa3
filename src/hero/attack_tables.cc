/*
 * Holds constant tables of which object types an attack meets, what harm they take and what then
 * becomes of the attack. Target groups are joined with + while compiling, and attack_table picks
 * the table for an attack's type. The Attack class watches the listed types in table order and, on
 * contact, applies only the first row that lists the touched type. Row order therefore matters,
 * and listing a type twice in one table has no further effect.
 */
#include "hero/attack_tables.h"

namespace velthorn {
namespace {

using enum Type;
using enum Fate;

// The guard and the ice monster are missing here because one attack each passes through them.
constexpr Targets kFighters{Skeleton,         Skeleton_Big, Orc,        Orc_Axe,
                            Big_Orc,          Orc_Boss,     Orc_Archer, Orc_Throw_Bomb,
                            Orc_wizard,       Spider_Boss,  Ice_Wraith, Big_hand_snow_monster,
                            Yeti_Snow_Monster};
constexpr Targets kCritters{EnemyParent, Piranha};
constexpr Targets kCorpses{Dark_Knight_Dead, Boss_Golum_Dead, Boss_Ice_Dead};
constexpr Targets kRocks{Rock2, Rock_tutorial};
constexpr Targets kPotsAndThorns{Urn, vase, Thorn, Thorn2};
// The run walks the enum from the first name to the last, so the cages must stay next to each
// other in Type, and a run must fit the 32 places of Targets.
constexpr Targets kCages = Targets::run(Jail, Jail_30);
// Cages after Jail_15 have a row for the sword and the combo, but none of their own for the
// fireball or the ice shot.
constexpr Targets kCagesThatStopShots = Targets::run(Jail, Jail_15);
constexpr Targets kBosses{Dark_Knight, Boss_Golum, Boss_Ice, Final_Boss};

// These answer the sword in their own handlers. They are listed so that they get their turn before a
// fighter ends the swing.
constexpr Targets kParried{Arrow_Damage,      Fireball_wizard, Spider_web_spit,     Fireball_Dark_Knight,
                           Ice_Attack_damage, Ice_Fall,        Boss_Wizard_Fireball};
constexpr Targets kStruck{Small_Rock, Training_point, Treasure_Chest, Bridge_Lock};

constexpr AttackEntry kSword[] = {
    {kParried + kBosses + kPotsAndThorns + kStruck, Harm::None, Stays},
    {kCritters + kRocks + Targets{barrel}, Harm::Tier, Stays},
    {kCages, Harm::Cage, Stays},
    {{Infinity_Stone_Lava, Infinity_Stone_Metal}, Harm::TakeStone, Stays},
    {kFighters + kCorpses + Targets{Orc_Guard, Monster_Ice, Zombie, Shuriken}, Harm::Tier, Ends},
    {{Infinity_Stone_Ice}, Harm::None, Ends},
};

// Dark_Knight is the one boss listed, and unlike the sword's row this one wounds him by tier and
// ends the attack.
constexpr AttackEntry kCombo[] = {
    {{Bridge_Lock}, Harm::None, Stays},
    {kCritters + kRocks + Targets{barrel}, Harm::Tier, Stays},
    {kCages, Harm::Cage, Stays},
    {kFighters + Targets{Monster_Ice, Shuriken, Dark_Knight}, Harm::Tier, Ends},
};

constexpr AttackEntry kFireball[] = {
    {{barrel, Training_point_2}, Harm::Heavy, Explodes},
    {kBosses, Harm::BossHit, Explodes},
    {kFighters + kCorpses + Targets{Orc_Guard, Monster_Ice, Zombie, Shuriken}, Harm::Tier, Explodes},
    {kCritters, Harm::Light, Explodes},
    {kCagesThatStopShots + kPotsAndThorns, Harm::None, Explodes},
    {{Solid}, Harm::None, ExplodesInPlace},
    {{Fireball_wizard}, Harm::None, Ends},
};

// Outside ultimate mode these rows do no damage: UltimateTier wounds by 0 and UltimateBreak does
// nothing.
constexpr AttackEntry kExplosion[] = {
    {kRocks, Harm::UltimateTier, Stays},
    {{Small_Rock}, Harm::UltimateBreak, Stays},
};

// Freezes leaves a Freeze_Damage burst behind, while Ends removes the shot without one, as on
// cages and the ice stone.
constexpr AttackEntry kIceShot[] = {
    {{barrel, Training_point_2}, Harm::Heavy, Freezes},
    {{Dark_Knight, Boss_Golum, Final_Boss}, Harm::BossHit, Freezes},
    {{Boss_Ice}, Harm::BossHeal, Freezes},
    {{Shuriken}, Harm::DoubleTier, Freezes},
    {kFighters + kCorpses + Targets{Orc_Guard, Zombie}, Harm::Tier, Freezes},
    {kCritters, Harm::Light, Freezes},
    {{Infinity_Stone_Ice}, Harm::TakeStone, Ends},
    {kPotsAndThorns + Targets{Fireball_wizard, Solid}, Harm::None, Freezes},
    {kCagesThatStopShots, Harm::None, Ends},
};

constexpr AttackEntry kFreezeBurst[] = {
    {{Shuriken}, Harm::DoubleTier, Stays},
    {kCritters + Targets{Orc_wizard, Orc_Throw_Bomb, Orc_Archer, Orc_Axe, Orc, Orc_Guard, Skeleton},
     Harm::Tier, Stays},
    {kRocks, Harm::UltimateTier, Stays},
    {{Small_Rock}, Harm::UltimateBreak, Stays},
};

}  // namespace

std::span<const AttackEntry> attack_table(Type attack) {
  switch (attack) {
    case Damage: return kSword;
    case Damage_Velthorn: return kCombo;
    case Fireball: return kFireball;
    case Damage_Fireball: return kExplosion;
    case Ice_Damage: return kIceShot;
    case Freeze_Damage: return kFreezeBurst;
    default: return {};  // The force blast: its targets answer it themselves.
  }
}

}  // namespace velthorn
