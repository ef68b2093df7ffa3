/*
 * Moves simple enemies to and fro, with a table row giving each its speed, states and picture. The
 * state is the only memory of the direction: create() picks one at random, and run_state() reads
 * it, flips it at a turning point and shifts x. No gravity or collision is applied here, so
 * must_turn() alone keeps a walker on its ledge.
 */
#include "world/enemies/enemy.h"
#include "world/enemies/families.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

struct Gait {
  State left;
  State right;
  double speed;
};
constexpr Gait kSnakeGait{snake_move_left_state, snake_move_right_state, 1};
constexpr Gait kEelGait{eel_move_left_state, eel_move_right_state, 2};
constexpr Gait kRatGait{rat_move_left_state, rat_move_right_state, 3};

struct WalkerKind {
  EnemyKind enemy;
  Gait gait;
  Sprite sprite;
  double animation;
};

constexpr Death kZombieDeath{.slain = {.burst = wide_burst(Type::Blood_bug)},
                             .spoils = Spoils::Critter,
                             .always = {.sound = snd_death_crawler}};

constexpr WalkerKind kWalkers[] = {
    {{.type = Type::Snake, .death = critter_death(snd_death_crawler)}, kSnakeGait, spr_Snake, 0.1},
    {{.type = Type::Slime, .death = critter_death(snd_splash)}, kSnakeGait, spr_Slime, 0.5},
    {{.type = Type::Zombie, .hp = 80, .bar = {49}, .culled = true, .death = kZombieDeath},
     kSnakeGait,
     spr_Zombie,
     0.3},
    {{.type = Type::Eel, .culled = true, .swims = true, .death = critter_death(snd_death_crawler)},
     kEelGait,
     spr_Eel,
     0.3},
    {{.type = Type::Rat, .culled = true, .death = critter_death(snd_death_squeak)}, kRatGait, spr_Rat, 0.5},
};

/// Paces between walls and ledges, blind to the hero. It never falls.
class Walker : public Enemy {
 public:
  // gait_ refers into the row, which must therefore outlive the walker.
  explicit Walker(const WalkerKind* kind) : Enemy(kind->enemy), gait_(kind->gait) {
    frame_speed = kind->animation;
  }

 private:
  void create() override {
    Enemy::create();
    state = random().choose({gait_.left, gait_.right});
  }

  void run_state() override {
    // Any state but left counts as right.
    const int way = state == gait_.left ? -1 : 1;
    // way was read before the flip, so this Step still goes the old way and the new state counts
    // from the next one.
    if (must_turn(way, gait_.speed)) state = way < 0 ? gait_.right : gait_.left;
    face(way);
    x += way * gait_.speed;
  }

  const Gait& gait_;
};

}  // namespace

void register_walkers(Registry& registry) {
  for (const WalkerKind& kind : kWalkers) registry.add<Walker>(kind.enemy.type, kind.sprite, &kind);
}

}  // namespace velthorn
