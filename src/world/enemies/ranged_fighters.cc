/*
 * Sets up enemies whose strike names a projectile instead of a hitbox; deliver() creates and
 * launches it. The bomber and the wizard are plain Fighters driven by their tables, and the spider
 * boss adds only a reaction to one kind of touch. The archer and the cannon stand still and share
 * aim(), which chooses between attacking and waiting. The cannon is no Fighter and runs its own
 * loop of standby, detect and fire.
 */
#include "world/enemies/families.h"
#include "world/enemies/fighter.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

/// The archer and the cannon shoot at a hero who is no further away than this, across and up or down.
constexpr Size kFiringBand{400, 40};

// Names no hitbox sprite, because deliver() is done with a Shot before it would read one.
constexpr Strike kCannonStrike{.frame = 6, .weapon = Type::Trap_arrow_ice};
constexpr double kCannonAnimation = 0.3;

constexpr EnemyKind ranged_orc(Type type, double hp, double bar, Sound death) {
  return {.type = type, .hp = hp, .bar = {bar}, .dies_at_once = true, .death = orc_death(death)};
}

// At a maxspd of 0.2 it creeps: ten Steps bring it forward by 2 at most.
constexpr FighterKind kBomber{
    .enemy = ranged_orc(Type::Orc_Throw_Bomb, 80, 49, snd_death_orc),
    .idle = {Orc_Throw_bomb_idle_state, spr_Orc_Bomb, 0.1},
    .chase = {Orc_Throw_bomb_chase_state, spr_Orc_Bomb, 0.1},
    .attack = {Orc_Throw_bomb_attack_state, spr_orc_Throw_Bomb, 0.2},
    .strike = {.frame = 3, .weapon = Type::Bomb},
    .spd = 0.01,
    .maxspd = 0.2,
    .sight = {180, Measure::Straight},
    .facing_offset = 0,
    .stop = {150, Measure::Leading},
    .give_up = {180, Measure::Straight},
    .give_up_height = kNever,
};

// Sight and give-up agree at 250, and stop is shorter at 180, which leaves a stretch of 70 to walk
// before it casts.
constexpr FighterKind kWizard{
    .enemy = ranged_orc(Type::Orc_wizard, 100, 49, snd_death_big),
    .idle = {Orc_Wizard_idle_state, spr_Orc_wizard_idle, 0.1},
    .chase = {Orc_Wizard_chase_state, spr_Orc_wizard_walk, 0.3},
    .attack = {Orc_Wizard_attack_state, spr_Orc_wizard_attack, 0.2},
    .strike = {.frame = 3, .weapon = Type::Fireball_wizard},
    .spd = 2,
    .sight = {250},
    .facing_offset = 18,
    .stop = {180},
    .give_up = {250},
};

// Sight reaches further up and down than the firing band. A hero 300 across and 100 up is seen but
// not shot at, as 100 is more than 40.
constexpr FighterKind kArcher{
    .enemy = ranged_orc(Type::Orc_Archer, 80, 39, snd_death_orc),
    .idle = {Orc_Archer_idle_state, spr_Orc_Archer, 0.1},
    .chase = {Orc_archer_chase_state, spr_Orc_Archer, 0.6},
    .attack = {Orc_Archer_attack_state, spr_Orc_Archer_Attack, 0.3},
    .strike = {.frame = 12, .weapon = Type::Arrow_Damage},
    .spd = 0.01,
    .sight = {kFiringBand.width, Measure::Straight},
};

constexpr FighterKind kSpiderBoss{
    .enemy = {.type = Type::Spider_Boss,
              .hp = 500,
              .bar = {49},
              .dies_at_once = true,
              .death = {.slain = {.sound = snd_death_insect}, .always = {.burst = wide_burst(Type::Blood)}}},
    .idle = {Spider_Boss_idle_state, spr_Spider_Boss_idle, 0.1},
    .chase = {Spider_Boss_chase_state, spr_Spider_Boss_walk, 0.6},
    .attack = {Spider_Boss_attack_state, spr_Spider_Boss_attack, 0.2},
    .strike = {.frame = 3, .weapon = Type::Spider_web_spit},
    .sight = {400, Measure::Straight},
    .stop = {120},
    .give_up = {400},
    .dash_harm = DashHarm::ByHero,
};

/// Turns a standing shooter to the hero, then starts its attack or sends it back to waiting.
void aim(Actor& shooter, const Instance& prey, State attack, State wait) {
  const double across = prey.x - shooter.x;
  // Both limits count as inside: 400 across with 40 up still fires, 41 up does not.
  const bool in_band =
      std::abs(across) <= kFiringBand.width && std::abs(prey.y - shooter.y) <= kFiringBand.height;
  shooter.face(across);
  // The attack has to start from its first frame to pass through the strike frame in order.
  shooter.frame = 0;
  shooter.state = in_band ? attack : wait;
}

/// Never walks: its chase is taking aim.
class Archer : public Fighter {
 public:
  Archer() : Fighter(&kArcher) {}

 private:
  void create() override {
    Fighter::create();
    // Set after the base call so that the base cannot overwrite it. The archer then takes aim in
    // its first chase step.
    state = kind.chase.state;
  }

  void idle_state() override {
    face_hero();
    Fighter::idle_state();
  }

  void chase_state() override {
    wear(kind.chase);
    if (hero()) aim(*this, *hero(), kind.attack.state, kind.idle.state);
    // aim() changes the state but not the look, so the chase look put on above has to be exchanged
    // here when the archer goes back to waiting.
    if (state == kind.idle.state) wear(kind.idle);
    move();
  }
};

/// Wakes the nests when it walks into their lock.
class SpiderBoss : public Fighter {
 public:
  SpiderBoss() : Fighter(&kSpiderBoss) {}

 private:
  void create() override {
    Fighter::create();
    watch(Type::Deactivate_Spawn_Spider);
  }

  void touch(Instance& other, Type as) override {
    // Other touches must still reach Fighter, or its own reactions to contact would be lost.
    if (as != Type::Deactivate_Spawn_Spider) return Fighter::touch(other, as);
    // The lock goes first: as long as it exists, its step() puts the nests back to sleep.
    other.destroy();
    world().activate(Type::Spawn_spider);
  }
};

/// Nothing moves it and nothing harms it.
class IceCannon : public Actor {
  void create() override { state = Cannon_standby_state; }

  void step() override {
    const HeroBody* prey = hero();
    // Does not ask for a hero, so a shot that has begun is finished even if he is gone.
    if (state == Cannon_fire_state) {
      frame_speed = kCannonAnimation;
      if (strikes_at(kCannonStrike.frame)) deliver(kCannonStrike, *this);
    } else if (prey && state == Cannon_detect_state) {
      aim(*this, *prey, Cannon_fire_state, Cannon_standby_state);
    } else if (prey) {
      face(prey->x - x);
      // Distance alone leads to detect, but aim() also checks the height. A hero 100 across and
      // 200 up makes the cannon go to and fro between standby and detect without firing.
      if (distance_to(*prey) < kFiringBand.width) state = Cannon_detect_state;
    }
  }

  void animation_end() override {
    if (state != Cannon_fire_state) return;
    // Back to detect, not standby, so that the next Step aims afresh before another shot.
    state = Cannon_detect_state;
    attacked = false;
  }

  // The firing animation runs on unseen between shots.
  void draw(Canvas& canvas) override {
    if (state == Cannon_fire_state) return draw_self(canvas);
    canvas.sprite(spr_Ice_Cannon_idle, 0, x, y, {.scale_x = scale_x});
  }
};

}  // namespace

void register_ranged_fighters(Registry& registry) {
  // The elements are already pointers to constants that last for the whole program, so kind is
  // passed as it is, without taking its address.
  for (const FighterKind* kind : {&kBomber, &kWizard}) {
    registry.add<Fighter>(kind->enemy.type, kind->idle.sprite, kind);
  }
  registry.add<Archer>(Type::Orc_Archer, kArcher.idle.sprite);
  registry.add<SpiderBoss>(Type::Spider_Boss, kSpiderBoss.idle.sprite);
  registry.add<IceCannon>(Type::Ice_Cannon, spr_Ice_Cannon);
}

}  // namespace velthorn
