// The final boss. He keeps his distance and casts; the sword reaches him while he recovers from a spell.

#include "world/bosses/boss.h"

namespace velthorn {
namespace {

constexpr double kSpellSpeed = 8;

// Measured from the front edge of his box.
constexpr Launch kFireball[] = {{Type::Boss_Wizard_Fireball, 12, -20, kSpellSpeed}};
// These have no speed of their own; HomingFireball::step sends them off at kSpellSpeed as long as
// there is a hero.
constexpr Launch kThreeFireballs[] = {{Type::Boss_Wizard_Fireball, 15, 0},
                                      {Type::Boss_Wizard_Fireball, 10, -50},
                                      {Type::Boss_Wizard_Fireball, 5, -80}};
constexpr Launch kTornado[] = {{Type::Fire_Tornado, 12, -20, kSpellSpeed}};
// Each icicle starts 100 farther out and 50 higher than the last, so they come down one after
// another, away from him. Ice_Fall is registered with the ice boss, so that registration is needed
// here too.
constexpr Launch kRain[] = {{Type::Ice_Fall, 50, -150},
                            {Type::Ice_Fall, 150, -200},
                            {Type::Ice_Fall, 250, -250},
                            {Type::Ice_Fall, 350, -300},
                            {Type::Ice_Fall, 450, -350}};

constexpr BossAttack kAttacks[] = {
    {State::Final_Boss_Attack_Fireball, Sprite::spr_Boss_Wizard_Attack_Fireball, 0.3, 5, kFireball},
    {State::Final_Boss_Attack_Three_Fireball, Sprite::spr_Boss_Wizard_Attack_Fireball, 0.3, 5,
     kThreeFireballs},
    {State::Final_Boss_Attack_Fire_Tornado, Sprite::spr_Boss_Wizard_Fire_Tornado_Attack, 0.3, 7, kTornado},
    {State::Final_Boss_Attack_Rain_Fireball, Sprite::spr_Boss_Wizard_Shake_the_Ground, 0.3, 5, kRain},
};

constexpr BossKind kWizard{
    .hp = 10000,
    .spd = 4,
    .maxspd = 6,
    .frame_speed = 0.3,
    .engage_distance = 400,
    .idle = {State::Final_Boss_idle_state, Sprite::spr_Boss_Wizard_Idle, 0.3},
    .chase = {State::Final_Boss_On_Air_state, Sprite::spr_Boss_Wizard_On_Air, 0.2},
    .recovery = State::Final_Boss_knockback_TD_state,
    .attacks = kAttacks,
    .corpse = Type::Final_Boss_Dead,
    .achievement = Achievement::FinalBoss,
    .bar_red = 230,
    .bar_green = 220,
};

// Distances from the hero.
constexpr double kApproachBeyond = 252;
// Between 247 and 252 he neither approaches nor retreats. The gap keeps him from switching
// direction on every Step around a single distance.
constexpr double kRetreatWithin = 247;
constexpr double kFireballsBeyond = 250;
constexpr double kGroundSpellsBeyond = 190;
constexpr double kRiseWithin = 110;
constexpr double kShieldWithin = 90;

constexpr double kHoverHeight = 150;
constexpr double kShieldPoseSpeed = 0.3;
constexpr double kShieldFrame = 2;
constexpr int kAuraDepth = -10;

constexpr int kFireballAlarm = 9;
constexpr int kGroundSpellAlarm = 10;
constexpr double kLongestWait = 60;

constexpr Burst kBlood{Type::Dark_Knight_Blood, {204, 207}, {-43, 46}, {-43, 43}};

class Wizard : public Boss {
 public:
  Wizard() : Boss(&kWizard) {}

  // Offsets count outward from the edge he faces. With look() at -1 and the left edge at 100, an
  // `ahead` of 12 gives 88. Height is still taken from his origin.
  Point launch_point(const Launch& launch) const override {
    const Box body = box();
    return {(look() < 0 ? body.left : body.right) + launch.ahead * look(), y + launch.down};
  }
  // Shields is updated only while he is on the air, so in other states this answers with the value
  // from his last Step there.
  bool shielded() const override { return Shields; }

  void alarm(int number) override {
    if (number == kFireballAlarm) {
      cast(State::Final_Boss_Attack_Three_Fireball, State::Final_Boss_Attack_Fireball);
    }
    if (number == kGroundSpellAlarm) {
      cast(State::Final_Boss_Attack_Rain_Fireball, State::Final_Boss_Attack_Fire_Tornado);
    }
    // Every number is passed on, the two spell alarms included, so the base class keeps whatever
    // alarms it handles.
    Boss::alarm(number);
  }

  // Drifting out of the room costs him all his hp instead of removing him on the spot.
  void outside_room() override { hp = 0; }

  void draw(Canvas& canvas) override {
    draw_self(canvas);
    if (BossAura()) canvas.sprite(Sprite::spr_Boss_Wizard_Aura, frame, x, y);
    if (Shields) canvas.sprite(Sprite::spr_Force_Damage, kShieldFrame, x, y);
  }

  void destroyed() override {
    ini().write(saved::kCredits, 1);
    scatter(kBlood);
    game().guarded_music(Sound::snd_music_Act_3);
  }

 private:
  // The aura shows in every state but idle, so also during spells and recovery.
  bool BossAura() const { return state != kWizard.idle.state; }
  bool flies() const override { return true; }
  double distance_for_engaging(const Instance& target) const override { return distance_to(target); }

  void chase_state() override {
    depth = kAuraDepth;
    if (const auto* target = hero()) Final_Boss_On_Air_state(*target);
  }

  // One Step of hovering: keep the distance, keep the height, raise or drop the shield, then roll
  // for spells. The spells do not start here; the rolls only set alarms, and alarm() changes the
  // state.
  void Final_Boss_On_Air_state(const Instance& target) {
    const double range = distance_to(target);
    face(target.x - x);
    if (range > kApproachBeyond) accelerate(*this, spd * facing(), kWizard.maxspd);
    if (range < kRetreatWithin) accelerate(*this, -spd * facing(), kWizard.maxspd);

    // High means no ground within 150 below him. Then gravity pulls him down; lower than that, he
    // climbs only while the hero is within 110.
    const bool high = !ground_at(0, kHoverHeight);
    if (high) {
      vspd += grav;
    } else if (range < kRiseWithin && std::abs(vspd) < kWizard.maxspd) {
      // The limit is tested before the climb is added, so from rest vspd goes to -4 and then -8,
      // and only then does the climbing stop.
      vspd -= spd;
    }

    Shields = range < kShieldWithin;
    if (Shields) show(Sprite::spr_Boss_Wizard_On_Shield, kShieldPoseSpeed);

    // Rolled anew on every Step, so a spell comes either by luck or once the hero has closed in.
    if (range > kFireballsBeyond && !world().exists(Type::Boss_Wizard_Fireball)) roll_wait(kFireballAlarm);
    // Ground spells need ground within the hover height, so they are not rolled while he is high.
    // Beyond 250 both alarms can be rolled in the same Step.
    if (range > kGroundSpellsBeyond && !high) roll_wait(kGroundSpellAlarm);
  }

  // A new roll replaces the wait still running. When the condition stops holding, the last roll
  // stands, so a spell can still follow within 60 Steps.
  void roll_wait(int alarm) { set_alarm(alarm, random().real(0, kLongestWait)); }

  void cast(State one, State other) {
    state = random().choose({one, other});
    // Speed left over from a knockback would build up all through the spell and then carry him through walls.
    hspd = 0;
  }

  bool Shields = false;
};

// Aims anew at the hero on each Step, so it curves after him. If he is gone it keeps its last
// course until it meets something or leaves the room.
class HomingFireball : public Object {
  void create() override {
    watch({Type::Solid, Type::Freeze_Damage, Type::Force_Damage, Type::Damage, Type::Player});
  }
  void step() override {
    if (const auto* target = hero()) head_for(target->position(), kSpellSpeed);
    point_along_flight(*this);
  }
  void touch(Instance& /*other*/, Type /*as*/) override {
    // The burst is a different object in the same place, and the flight speed has to be cleared on
    // it or it could drift on.
    turn_into(Type::Damage_Fireball).set_speed(0);
    FXDB(Sound::snd_fire_burst);
  }
  void outside_room() override { destroy(); }
};

constexpr double kTornadoFrameSpeed = 0.4;

/// Only its fall heeds the ground: sideways it goes by built-in motion, through walls.
class Tornado : public Body {
  void create() override { frame_speed = kTornadoFrameSpeed; }
  void step() override {
    apply_gravity();
    move2();
  }
  // One run of the animation is its whole life. It watches for nothing, so no contact handled here
  // cuts that short.
  void animation_end() override { destroy(); }
};

}  // namespace

void register_wizard(Registry& registry) {
  registry.add<Wizard>(Type::Final_Boss, kWizard.idle.sprite);
  registry.add<HomingFireball>(Type::Boss_Wizard_Fireball, Sprite::spr_Boss_Wizard_Fireball)
      .at_depth(depth::kEffect);
  registry.add<Tornado>(Type::Fire_Tornado, Sprite::spr_Fire_Tornado).at_depth(depth::kEffect);
}

}  // namespace velthorn
