// The fighters that are the plain pattern and nothing more.

#include "world/enemies/families.h"
#include "world/enemies/fighter.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

// A row is the whole difference between these enemies, since all of them run the same Fighter
// code. Fields that a row leaves out, such as spd and sight here, take the defaults of
// FighterKind. The language wants the named fields in the order in which the struct declares them,
// so a new field cannot go just anywhere in a row.
constexpr FighterKind kMeleeFighters[] = {
    {
        .enemy = {.type = Type::Orc, .hp = 100, .bar = {49}, .death = orc_death(snd_death_big)},
        .idle = {enemy_idle_state, spr_Orc_idle, 0.1},
        .chase = {enemy_chase_state, spr_Orc, 0.4},
        .attack = {enemy_attack_state, spr_Orc_Attack, 0.3},
        .strike = {3, spr_Orc_attack_damage},
        .stop = {64},
    },
    {
        .enemy = {.type = Type::Big_Orc,
                  .hp = 200,
                  .bar = {49},
                  .dies_at_once = true,
                  .death = orc_death(snd_death_big)},
        .idle = {Big_Orc_idle_state, spr_Big_Orc_idle, 0.3},
        .chase = {Big_Orc_chase_state, spr_Big_Orc_walk, 0.4},
        .attack = {Big_Orc_attack_state, spr_Big_Orc_attack, 0.3},
        .strike = {3, spr_Big_Orc_attack_damage},
        .stop = {74},
    },
    {
        .enemy = {.type = Type::Orc_Axe, .hp = 300, .bar = {49}, .death = orc_death(snd_death_big)},
        .idle = {Orc_Axe_idle_state, spr_Orc_Axe_idle, 0.1},
        .chase = {Orc_Axe_chase_state, spr_Orc_Axe_walk, 0.4},
        .attack = {Orc_Axe_attack_state, spr_Orc_Axe_attack, 0.3},
        .strike = {3, spr_Orc_Axe_damage},
        .stop = {64},
    },
    {
        .enemy = {.type = Type::Skeleton_Big,
                  .hp = 500,
                  .bar = {49},
                  .death = {.slain = {wide_burst(Type::Blood), snd_death_big}, .spoils = Spoils::Fighter}},
        .idle = {Skeleton_Big_idle_state, spr_Skeleton_Big, 0.1},
        .chase = {Skeleton_Big_chase_state, spr_Skeleton_Big_walk, 0.4},
        .attack = {Skeleton_Big_attack_state, spr_Skeleton_Big_Attack, 0.3},
        .strike = {3, spr_Skeleton_Big_attack_damage},
        .stop = {115},
        .give_up_height = 100,
        .climbs_slopes = true,
    },
};

}  // namespace

void register_melee_fighters(Registry& registry) {
  // Taken by reference because the address is passed on below. With a copy, each fighter would be
  // left with a pointer to a variable that is gone after the pass.
  for (const FighterKind& kind : kMeleeFighters) {
    // The type and the idle sprite come from the same row as the behaviour, so the three cannot
    // drift apart.
    registry.add<Fighter>(kind.enemy.type, kind.idle.sprite, &kind);
  }
}

}  // namespace velthorn
