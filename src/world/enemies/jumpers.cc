/*
 * Runs small enemies that wait, wind up and leap at the hero. Jumper holds the shared cycle:
 * run_state() starts the wind-up by letting the picture run, animation_end() turns that into speed
 * and the jump state, and the derived jump_state() calls fly() once a Step. The state decides
 * which of these acts, so a class joins or leaves the cycle just by setting it. The climbing
 * spider uses this to become an ordinary one.
 */
#include "world/enemies/enemy.h"
#include "world/enemies/families.h"

namespace velthorn {
namespace {

using enum State;

constexpr double kWindUpAnimation = 0.5;
// Upward speed for each unit of speed across. A spider with spd 6 starts at vspd -12, a piranha
// with spd 8 at -16.
constexpr double kLeapSteepness = 2;
constexpr double acc = 2;  ///< The friction of a landing.
constexpr int kCooldownAlarm = 0;
constexpr int kCooldownSteps = 15;

constexpr double kClimbAnimation = 0.3;
constexpr double mspd = 1.5;
constexpr double kThreadStart = -28;  ///< Where the thread in the spider's own picture ends.
constexpr double kThreadPiece = 16;
constexpr Room kRoomsWhereSpidersDrop[] = {Room::rm_lvl5, Room::rm_lvl8, Room::rm_Act_2_lvl3,
                                           Room::rm_Act_2_lvl6};

constexpr double kPiranhaLeapAnimation = 0.3;
constexpr double kSplashHeight = 20;

struct JumperKind {
  EnemyKind enemy;
  State idle;
  State jump;
  double sight;
  double spd;
};

constexpr Death kSpiderDeath = critter_death(Sound::snd_death_insect);

constexpr JumperKind kSpider{
    .enemy = {.type = Type::Spider, .culled = true, .lost_outside_room = true, .death = kSpiderDeath},
    .idle = spider_idle_state,
    .jump = spider_jump_state,
    .sight = 128,
    .spd = 6,
};

constexpr JumperKind kVerticalSpider{
    .enemy = {.type = Type::Spider_Vertical, .culled = true, .death = kSpiderDeath},
    .idle = spider_idle_state,
    .jump = spider_jump_state,
    .sight = 150,
    .spd = 6,
};

constexpr JumperKind kPiranha{
    .enemy = {.type = Type::Piranha,
              .lost_outside_room = true,
              .swims = true,
              .death = {.always = {.burst = small_burst(Type::Blood)}}},
    .idle = piranha_idle_state,
    .jump = piranha_jump_state,
    .sight = 200,
    .spd = 8,
};

/// Crouches when the hero is near, and leaps at him when that animation ends.
class Jumper : public Enemy {
 protected:
  explicit Jumper(const JumperKind& kind) : Enemy(kind.enemy), kind_(kind) {
    state = kind.idle;
    // The end of the animation is what triggers the leap, so the picture has to stand still until
    // a hero comes near.
    frame_speed = 0;
  }

  void run_state() override {
    if (state == kind_.jump) return jump_state();
    const HeroBody* prey = hero();
    // This return leaves frame_speed alone. A wind-up that has begun therefore runs to its leap
    // even if the hero steps out of sight meanwhile.
    if (!prey || gap_to(*prey) >= kind_.sight || alarm_left(kCooldownAlarm) > 0) return;
    frame_speed = kWindUpAnimation;
    if (prey->x != x) face(prey->x - x);
  }

  void animation_end() override {
    // The jump and climb states also play animations, and their ends must not start another leap.
    if (state != kind_.idle) return;
    // With no hero, or one at exactly the same x, hspd is 0 and so is the vspd derived from it.
    hspd = hero() ? kind_.spd * sign(hero()->x - x) : 0;
    vspd = -kLeapSteepness * std::abs(hspd);
    horizontal_move_bounce(Type::Solid);
    state = kind_.jump;
  }

  virtual void jump_state() = 0;

  /// One Step of the leap and of the slide that ends it. True once it has come to rest.
  bool fly() {
    if (!hero()) return false;
    const bool landed = on_ground();
    vspd = landed ? 0 : vspd + grav;
    if (landed) apply_friction(acc);
    // Tested after the friction, so the Step in which hspd reaches 0 is the one that reports rest.
    const bool at_rest = landed && hspd == 0;
    if (hspd != 0) face(hspd);
    horizontal_move_bounce(Type::Solid);
    return at_rest;
  }

 private:
  const JumperKind& kind_;
};

class Spider : public Jumper {
 public:
  explicit Spider(const JumperKind& kind = kSpider) : Jumper(kind) {}

 private:
  void jump_state() override {
    frame = frame_count() - 1;
    if (!fly()) return;
    state = spider_idle_state;
    set_alarm(kCooldownAlarm, kCooldownSteps);
    // A picture left running would reach animation_end() in the idle state and leap again,
    // whatever the cooldown or the distance.
    frame = frame_speed = 0;
  }
};

/// Climbs between two markers. In some rooms it lets go when the hero is near, and is a spider from then on.
class VerticalSpider : public Spider {
 public:
  VerticalSpider() : Spider(kVerticalSpider) {
    // Runs after the Jumper constructor and replaces the idle state and the still picture it has
    // set.
    state = spider_V_idle_state;
    frame_speed = kClimbAnimation;
  }

 private:
  void run_state() override {
    if (state == spider_V_idle_state) return climb();
    if (state != spider_V_chase_state) return Spider::run_state();
    sprite = Sprite::spr_spider;
    if (hero()) state = spider_idle_state;
  }

  void climb() {
    vspd = dir * mspd;
    if (!hero()) return;
    // At a marker vspd becomes 0, so the addition to y below does nothing, and the new dir counts
    // from the next Step.
    if (stop_flush(Type::Spider_Point_Return, 0, vspd)) {
      vspd = 0;
      dir = -dir;
    }
    y += vspd;
    if (std::count(std::begin(kRoomsWhereSpidersDrop), std::end(kRoomsWhereSpidersDrop), room()) > 0 &&
        hero_within(kVerticalSpider.sight)) {
      state = spider_V_chase_state;
    }
  }

  void draw(Canvas& canvas) override {
    if (state == spider_V_idle_state) draw_thread(canvas);
    Spider::draw(canvas);
  }

  /// Up to the ceiling, or out of the top of the view.
  void draw_thread(Canvas& canvas) const {
    const double end = y + kThreadStart;
    // Goes up one whole pixel at a time until the top of the view or terrain is reached.
    double top = std::floor(end);
    while (top > canvas.area().y && !world().terrain().overlaps(box_of({x, top - 1}))) --top;
    // The last piece is squeezed to fit. A thread of 40 is drawn as 16, 16 and 8, the last at a
    // scale of 0.5.
    for (; top < end; top += kThreadPiece) {
      canvas.sprite(Sprite::spr_spider_thread, 0, x, top,
                    {.scale_y = std::min(1.0, (end - top) / kThreadPiece)});
    }
  }

  int dir = 1;
};

/// Leaps only once.
class Piranha : public Jumper {
 public:
  Piranha() : Jumper(kPiranha) {}

 private:
  void jump_state() override {
    frame_speed = kPiranhaLeapAnimation;
    // The result is dropped on purpose of the state: it stays on jump, and animation_end() answers
    // only to idle.
    fly();
  }

  void after_state() override {
    // Needs vertical speed as well as water one pixel below, so a piranha with vspd 0 makes no
    // splash.
    if (vspd == 0 || !meets(Type::water, 0, 1)) return;
    spawn(Type::splash_water, x, box().bottom - kSplashHeight);
    FXDB(Sound::snd_splash);
  }
};

}  // namespace

void register_jumpers(Registry& registry) {
  registry.add<Spider>(Type::Spider, Sprite::spr_spider);
  registry.add<VerticalSpider>(Type::Spider_Vertical, Sprite::spr_spider_vertical);
  registry.add<Piranha>(Type::Piranha, Sprite::spr_Piranha);
}

}  // namespace velthorn
