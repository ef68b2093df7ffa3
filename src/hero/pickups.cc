/*
 * Brings loose treasure and refills into play. Coins and diamonds watch for the hero themselves
 * and go through collect, which spawns the label, adds the gold and destroys the pickup. HP and
 * Mana merely fall and land, and the hero's own contact code takes them. Destroying a diamond or a
 * heart sets off its sparkle, so destroy doubles as the sign that it was taken.
 */
#include "common/actor.h"
#include "hero/hero.h"

namespace velthorn {
namespace {

constexpr double kGravity = 0.4;
constexpr double kSlowestSpin = 0.2;
constexpr double kFastestSpin = 0.5;
constexpr double kSlowestThrow = 2;
constexpr double kFastestThrow = 4;
constexpr double kGroundDrag = 1;
constexpr double kPullGap = 30;
constexpr double kPullSpeed = 5;
constexpr double kDropAnimation = 0.3;
constexpr Burst kSparkle{Type::SapphireChunk, {4, 7}, {-4, 4}, {-4, 4}};

constexpr double kPopUpHeight = 45;
constexpr double kPopUpSpeed = 1;
constexpr double kPopUpFade = 0.05;

/// Something worth gold, and the label that rises where it was taken.
struct Treasure {
  Type type;
  Sprite sprite;
  int value;
  Type pop_up;
  std::string_view prefix;
  double label_dy;
  Point shadow;
};

constexpr Treasure kGold{Type::Gold, Sprite::spr_Gold, 1, Type::Get_Coin, "+", -8, {1, 1}};
constexpr Treasure kSilver{
    Type::Silver_Coin, Sprite::spr_Silver_Coin, 38, Type::Get_Silver_Coin, "+", -8, {0, 1}};
constexpr Treasure kDiamond{Type::Dimond, Sprite::spr_Dimond, 88, Type::Get_Dimond, " +", 0, {0, 0}};

void collect(Object& pickup, const Treasure& treasure) {
  pickup.spawn(treasure.pop_up, pickup.x, pickup.y - kPopUpHeight);
  pickup.globals().gold += treasure.value;
  pickup.destroy();
}

/// Flies out, bounces, and comes to a hero who is near.
class Coin : public Object {
 public:
  explicit Coin(const Treasure& treasure) : treasure_(treasure) {}

 private:
  void create() override {
    frame_speed = random().real(kSlowestSpin, kFastestSpin);
    const double speed = random().real(kSlowestThrow, kFastestThrow);
    set_motion(speed, random().real(0, 360));
    gravity = kGravity;
    watch({Type::Solid, Type::Player});
    // Silver does not watch for lava, so the lava case in touch concerns gold alone.
    if (type() == Type::Gold) watch(Type::Lava);
    rest_when_still(kPullGap);
  }

  void step() override {
    bounce();
    if (const HeroBody* player = hero(); player && gap_to(*player) < kPullGap) {
      head_for(player->position(), kPullSpeed);
      // Undoes the rest arranged in create, so that a coin lying still can follow the pull.
      unsettle();
    }
  }

  void touch(Instance& /*other*/, Type as) override {
    if (as == Type::Player) return collect(*this, treasure_);
    if (as == Type::Lava) return destroy();
    bounce();
    // Taken alone, this drag brings a speed of 3.5 to 2.5, 1.5 and 0.5 over three contacts and
    // then leaves it there. The test keeps the subtraction from making the speed negative.
    if (speed() > kGroundDrag) set_speed(speed() - kGroundDrag);
  }

  void outside_room() override { destroy(); }

  Treasure treasure_;
};

/// Falls straight down and lies there. The hero decides whether he takes a heart or mana.
class Drop : public Object {
 protected:
  void create() override {
    frame_speed = kDropAnimation;
    gravity = kGravity;
    watch(Type::Solid);
  }

  void touch(Instance& /*other*/, Type /*as*/) override { land(); }

  /// One lost down a pit sleeps, since destroying it would sound as if it had been taken.
  void outside_room() override {
    // One that leaves over the top, with y at 0 or less, stays active and can fall back in.
    if (y > 0) set_active(false);
  }
};

class Dimond : public Drop {
  void create() override {
    // The base sets the gravity and the watch on Solid, without which the diamond would neither
    // fall nor land.
    Drop::create();
    watch(Type::Player);
  }

  void touch(Instance& /*other*/, Type as) override {
    as == Type::Player ? collect(*this, kDiamond) : land();
  }

  void destroyed() override {
    scatter(kSparkle);
    FXDB(Sound::snd_shatter);
  }
};

class HP : public Drop {
  void destroyed() override {
    scatter(kSparkle);
    using Cry = std::optional<Sound>;
    // Silence is one of the choices, so the optional must be tested before it is played.
    if (const Cry cry = random().choose<Cry>({Sound::snd_pickup, Sound::snd_death_3, std::nullopt})) {
      FXDB(*cry);
    }
  }
};

class PopUp : public Object {
 public:
  explicit PopUp(const Treasure& treasure) : treasure_(treasure) {}

 private:
  void create() override { vy = -kPopUpSpeed; }

  void step() override {
    alpha -= kPopUpFade;
    // From an alpha of 1, steps of 0.05 last 20 Steps, in which the label rises about 20 pixels.
    // kEpsilon absorbs the rounding error that could otherwise leave a trace of alpha and a
    // further Step.
    if (alpha < kEpsilon) destroy();
  }

  void draw(Canvas& canvas) override {
    const std::string label = std::string(treasure_.prefix) + std::to_string(treasure_.value);
    canvas.text(label, x, y + treasure_.label_dy,
                {.font = Font::fnt, .align = Align::Centre, .shadow = treasure_.shadow, .alpha = alpha});
    canvas.sprite(treasure_.sprite, 0, x - canvas.measure(label, Font::fnt).width, y);
  }

  Treasure treasure_;
};

}  // namespace

void register_pickups(Registry& registry) {
  for (const Treasure& coin : {kGold, kSilver})
    registry.add<Coin>(coin.type, coin.sprite, coin).touching_keeps_to_itself();
  registry.add<Dimond>(kDiamond.type, kDiamond.sprite);
  registry.add<HP>(Type::HP, Sprite::spr_HP);
  registry.add<Drop>(Type::Mana, Sprite::spr_Mana);
  // Pop-ups get no sprite of their own, since their draw takes picture and text from the Treasure
  // passed here.
  for (const Treasure& treasure : {kGold, kSilver, kDiamond}) {
    registry.add<PopUp>(treasure.pop_up, kNoSprite, treasure).at_depth(depth::kEffect);
  }
}

}  // namespace velthorn
