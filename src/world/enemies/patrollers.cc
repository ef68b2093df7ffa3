/*
 * Runs fighters that walk a beat until they see the hero. Patroller handles the two walking states
 * itself and passes the other states to Fighter, with its own version of the idle and attack
 * steps. Idle is only a passage here: it picks one of the walking directions at once. From there
 * sight leads to the chase, and losing the hero during an attack leads back through idle to the
 * beat.
 */
#include "world/enemies/families.h"
#include "world/enemies/fighter.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

constexpr double kPatrolSpeed = 1;

struct PatrollerKind {
  FighterKind fighter;
  State left;
  State right;
};

/// A patroller sees only a little way, but up and down as well.
constexpr FighterKind short_sighted(FighterKind kind) {
  // Sight and give-up share one value, so the hero is not noticed at a distance at which he would
  // already be given up.
  kind.sight = kind.give_up = {115, Measure::Straight};
  // Changes only how the distance is measured. The distance itself stays as the row has it, 74 for
  // the skeleton.
  kind.stop.measure = Measure::Leading;
  kind.give_up_height = kNever;
  return kind;
}

constexpr Death kSkeletonDeath{
    .spoils = Spoils::Fighter, .always = {wide_burst(Type::Glass), snd_death_bones}, .leaves_bones = true};
constexpr Death kGuardDeath{
    .counts_as_orc = true, .spoils = Spoils::Fighter, .always = {wide_burst(Type::Blood), snd_death_orc}};
constexpr Death kGiantDeath{.spoils = Spoils::Fighter, .always = {wide_burst(Type::Blood), snd_death_big}};

constexpr PatrollerKind kPatrollers[] = {
    {
        .fighter = short_sighted({
            .enemy = {.type = Type::Skeleton, .hp = 60, .bar = {49}, .culled = true, .death = kSkeletonDeath},
            .idle = {skeleton_idle_state, spr_skeleton, 0.2},
            .chase = {skeleton_chase_state, spr_skeleton, 0.6},
            .attack = {skeleton_attack_state, spr_skeleton_attack, 0.3},
            .strike = {4, spr_skeleton_attack_damage, Type::Skeleton_attack_damage},
            .facing_offset = 0,
            .stop = {74},
        }),
        .left = skeleton_move_left_state,
        .right = skeleton_move_right_state,
    },
    {
        .fighter = short_sighted({
            .enemy = {.type = Type::Orc_Guard, .hp = 80, .bar = {49}, .culled = true, .death = kGuardDeath},
            .idle = {Orc_Guard_idle_state, spr_Orc_Guard, 0.2},
            .chase = {Orc_Guard_chase_state, spr_Orc_Guard_Chase, 0.6},
            .attack = {Orc_Guard_attack_state, spr_Orc_Guard_Attack, 0.3},
            .strike = {3, spr_Orc_Guard_attack_damage},
            .stop = {45},
        }),
        .left = Orc_Guard_move_left_state,
        .right = Orc_Guard_move_right_state,
    },
    {
        .fighter = short_sighted({
            .enemy =
                {.type = Type::Big_hand_snow_monster, .hp = 1000, .bar = {59, true}, .death = kGiantDeath},
            .idle = {Big_Hand_idle_state, spr_Big_hand_snow_monster, 0.4},
            .chase = {Big_Hand_chase_state, spr_Big_hand_snow_monster, 0.8},
            .attack = {Big_Hand_attack_state, spr_Big_hand_snow_monster_attack, 0.3},
            .strike = {3, spr_Big_hand_snow_monster_attack_damage},
            .stop = {65},
        }),
        .left = Big_Hand_move_left_state,
        .right = Big_Hand_move_right_state,
    },
};

/// Walks to and fro instead of waiting. Once it has started swinging, it stands and swings until the hero is
/// out of sight.
class Patroller : public Fighter {
 public:
  explicit Patroller(const PatrollerKind* beat) : Fighter(&beat->fighter), beat_(*beat) {}

 private:
  void run_state() override {
    if (state == beat_.left) return patrol(-1, beat_.right);
    if (state == beat_.right) return patrol(1, beat_.left);
    Fighter::run_state();
  }

  void idle_state() override {
    Fighter::idle_state();
    // Comes after the base call and overwrites any state chosen there. A hero in view is therefore
    // picked up by patrol() in a later Step.
    state = random().choose({beat_.left, beat_.right});
  }

  void patrol(int way, State back) {
    if (sees_hero()) state = kind.chase.state;
    // Comes after the look for the hero and wins over it: at a turning point the patroller turns
    // first and can begin the chase only when patrol() runs again.
    if (must_turn(way, kPatrolSpeed)) state = back;
    face(way);
    // Adds to hspd instead of setting it, so speed already there is carried into move().
    hspd += way * kPatrolSpeed;
    apply_gravity();
    move();
  }

  void attack_state() override {
    Fighter::attack_state();
    face_hero();
    // Checked last, so losing the hero overrides whatever state the base call has left.
    if (lost_hero()) state = kind.idle.state;
  }

  // Leaves the state alone, which keeps the swings coming. Clearing attacked lets the next swing
  // strike again.
  void animation_end() override { attacked = false; }

  const PatrollerKind& beat_;
};

}  // namespace

void register_patrollers(Registry& registry) {
  for (const PatrollerKind& beat : kPatrollers) {
    registry.add<Patroller>(beat.fighter.enemy.type, beat.fighter.idle.sprite, &beat);
  }
}

}  // namespace velthorn
