/*
 * Sets up fighters that come from one table, share the changes made by relentless() and differ in
 * numbers, sprites and states. Registration hands over the address of a table row; the object then
 * reads its states and damage from that row for life. Control stays with Fighter except after a
 * force blast, which puts the object into the row's recovery state. There tumble() runs alone
 * until it returns true, and the chase state takes over again.
 */
#include "world/enemies/families.h"
#include "world/enemies/fighter.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

constexpr Point kShove{25, -3};

struct HeavyKind {
  FighterKind fighter;
  State recovery;
  // Compared with SwordUpgrade. At 0, tier 0 is already enough to shove it.
  int least_tier_to_shove = 0;
  double ultimate_blast_damage = 0;  ///< In each Step of the touch.
};

/// Once roused, a heavy fighter follows the hero for as long as he stays near its own height.
constexpr FighterKind relentless(FighterKind kind) {
  // These assignments run after the row has been filled in, so they win over whatever the row
  // says. A facing_offset written in a row would end up as 14 all the same.
  kind.enemy.bar.in_ultimate_too = true;
  kind.enemy.dies_at_once = true;
  kind.facing_offset = 14;
  kind.give_up = {kNever};
  kind.give_up_height = 80;
  kind.climbs_slopes = true;
  return kind;
}

constexpr EnemyKind snow_monster(Type type) {
  constexpr Burst kHugeBurst{Type::Blood, {14, 17}, {-64, 44}, {-34, 14}};
  return {.type = type,
          .hp = 1000,
          .bar = {89},
          .lost_outside_room = true,
          .death = {.slain = {.burst = kHugeBurst}, .spoils = Spoils::Fighter}};
}

constexpr HeavyKind kHeavyFighters[] = {
    {
        .fighter = relentless({
            .enemy = {.type = Type::Orc_Boss, .hp = 1000, .bar = {69}, .death = orc_death(snd_death_big)},
            .idle = {Orc_Boss_idle_state, spr_Orc_Boss_idle, 0.2},
            .chase = {Orc_Boss_chase_state, spr_Orc_Boss_walk, 0.4},
            .attack = {Orc_Boss_attack_state, spr_Orc_Boss_attack, 0.5},
            .strike = {6, spr_Orc_Boss_attack_damage},
            .stop = {150},
            .dash_harm = DashHarm::ByHero,
        }),
        .recovery = Boss_Orc_chase_back_state,
        .least_tier_to_shove = tier::kLegendary,
        .ultimate_blast_damage = 500,
    },
    {
        .fighter = relentless({
            .enemy = snow_monster(Type::Yeti_Snow_Monster),
            .idle = {Yeti_Snow_Monster_idle_state, spr_Yeti_snow_monster_idle, 0.2},
            .chase = {Yeti_Snow_Monster_chase_state, spr_Yeti_snow_monster_walk, 0.4},
            .attack = {Yeti_Snow_Monster_attack_state, spr_Yeti_snow_monster_attack, 0.5},
            .strike = {5, spr_Yeti_snow_monster_damage},
            .stop = {74},
        }),
        .recovery = Yeti_Snow_Monster_chase_back_state,
    },
    {
        .fighter = relentless({
            .enemy = snow_monster(Type::Monster_Ice),
            .idle = {Monster_Ice_Idle_state, spr_Monster_Ice_Stand, 0.2},
            .chase = {Monster_Ice_chase_state, spr_Monster_Ice_Walk, 0.3},
            .attack = {Monster_Attack_attack_state, spr_Monster_Ice_Attack, 0.5},
            .strike = {5, spr_Yeti_snow_monster_damage},
            .spd = 2,
            .maxspd = 4,
            .stop = {74},
            .dash_harm = DashHarm::Scratch,
        }),
        .recovery = Monster_Ice_chase_back_state,
    },
};

/// The force blast only shoves it: where it lands, it takes up the chase again.
class HeavyFighter : public Fighter {
 public:
  explicit HeavyFighter(const HeavyKind* heavy) : Fighter(&heavy->fighter), heavy_(*heavy) {}

 private:
  void run_state() override {
    if (state != heavy_.recovery) return Fighter::run_state();
    if (tumble(*this)) state = kind.chase.state;
  }

  void meet_force_blast(const Instance& blast) override {
    // Too low a tier leaves before both the throw and the ultimate's damage.
    if (globals().SwordUpgrade < heavy_.least_tier_to_shove) return;
    throw_back(*this, heavy_.recovery, blast, kShove);
    // Two Steps of touch in ultimate take 2 * 500 = 1000, the whole hp of the orc row. The other
    // rows keep the default and lose nothing here.
    if (globals().ultimate()) hp -= heavy_.ultimate_blast_damage;
  }

  const HeavyKind& heavy_;
};

}  // namespace

void register_heavy_fighters(Registry& registry) {
  for (const HeavyKind& heavy : kHeavyFighters) {
    // The loop variable must stay a reference. The address of a copy would dangle after the pass,
    // while the table outlives every fighter.
    registry.add<HeavyFighter>(heavy.fighter.enemy.type, heavy.fighter.idle.sprite, &heavy);
  }
}

}  // namespace velthorn
