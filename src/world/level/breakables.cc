/*
 * Props that shatter and pay out gold, by one of two paths. A Fragile is destroyed inside touch,
 * by a blow that its table row lists. A Breakable has hp: touch answers the blow, and step
 * destroys the object once hp is gone. Both end in destroyed, which scatters debris and drops
 * gold, so an override there has to call its base to keep them.
 */
#include "common/actor.h"
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

using enum Room;
using enum Sprite;

constexpr double kRockHealth = 40;
constexpr int kRockGold = 5;
constexpr double kRockSight = 200;
constexpr double kRollingRockHeight = 15;

constexpr double kBarrelHealth = 40;
constexpr int kBarrelGold = 10;

constexpr double kTargetHealth = 100;
constexpr Burst kStuffing = wide_burst(Type::Blood_bug);

constexpr Type kSword[] = {Type::Damage};
constexpr Type kBlows[] = {Type::Damage, Type::Force_Damage, Type::Damage_Fireball};
// Player is listed for the dash alone: Fragile::touch ignores a hero who merely walks in.
constexpr Type kBlowsAndDash[] = {Type::Damage, Type::Force_Damage, Type::Damage_Fireball, Type::Player};

constexpr InRooms<int> kBriarLooks[] = {{rm_Act_3_lvl1, rm_Act_3_lvl6, 1},
                                        {rm_Act_3_lvl8, rm_Act_3_lvl11, 1}};

struct FragileKind {
  Type type;
  Sprite sprite;
  std::span<const Type> broken_by;
  Burst debris = kShards;
  int gold = 0;
  std::optional<Sound> sound = {};
  double frame_speed = 0;
  LandFrames looks = {};
};

constexpr FragileKind kFragileKinds[] = {
    {.type = Type::Small_Rock,
     .sprite = spr_Small_Rock,
     .broken_by = kSword,
     .debris = kSparks,
     .sound = Sound::snd_clang},
    {.type = Type::Thorn, .sprite = spr_Thorn, .broken_by = kBlows, .gold = 5, .frame_speed = 0.15},
    {.type = Type::Thorn2, .sprite = spr_Thorn2, .broken_by = kBlows, .gold = 5, .looks = kBriarLooks},
    {.type = Type::Urn,
     .sprite = spr_Urn,
     .broken_by = kBlowsAndDash,
     .gold = 10,
     .sound = Sound::snd_pot_break},
    {.type = Type::vase,
     .sprite = spr_vase,
     .broken_by = kBlowsAndDash,
     .gold = 8,
     .sound = Sound::snd_pot_break},
};

/// Breaks at the first blow.
class Fragile : public Fixture {
 public:
  // Keeps a reference to the row, not a copy, so the row must outlive the object, as the static
  // kFragileKinds does.
  explicit Fragile(const FragileKind* kind) : Fixture(kind->looks), kind_(*kind) {}

  void create() override {
    Fixture::create();
    frame_speed = kind_.frame_speed;
    for (const Type blow : kind_.broken_by) watch(blow);
  }

  void touch(Instance& /*other*/, Type as) override {
    if (as == Type::Player && !globals().Dash) return;
    // A dash breaks it without the sound.
    if (as != Type::Player && kind_.sound) FXDB(*kind_.sound);
    destroy();
  }

  void destroyed() override {
    scatter(kind_.debris);
    drop_gold(kind_.gold);
  }

 private:
  const FragileKind& kind_;
};

/// Breaks in the step after its hp has run out.
class Breakable : public Sturdy {
 public:
  Breakable(double health, Burst debris, int gold = 0) : Sturdy(health), debris_(debris), gold_(gold) {}

  void step() override {
    // A subclass with a step of its own must call this one, or running out of hp no longer breaks
    // it.
    if (hp <= 0) destroy();
  }

  void destroyed() override {
    drop_gold(gold_);
    scatter(debris_);
  }

 private:
  Burst debris_;
  int gold_;
};

class Rock : public Breakable {
 public:
  explicit Rock(Burst debris, int gold = 0) : Breakable(kRockHealth, debris, gold) {}

  void create() override { watch(Type::Damage); }
  // Only the answer to the stroke: no hp is taken here.
  void touch(Instance& /*sword*/, Type /*as*/) override {
    FXDB(Sound::snd_clang);
    flash();
  }
};

/// In two levels of the lava depths it is an ambush, and rolls after the hero who has passed it.
class Boulder : public Rock {
 public:
  Boulder() : Rock(kSparks, kRockGold) {}

  void step() override {
    Rock::step();
    // Rock::step may just have destroyed it, and a broken rock must not roll off as well.
    if (!alive() || (room() != rm_Act_2_lvl7 && room() != rm_Act_2_lvl9)) return;
    if (const HeroBody* prey = hero(); prey && prey->x > x && distance_to(*prey) < kRockSight) {
      spawn(Type::Rolling_Rock_Thorn, x, y - kRollingRockHeight);
      // This too ends in destroyed, so the ambush leaves sparks and 5 gold like a smashed boulder.
      destroy();
    }
  }
};

class Barrel : public Breakable {
 public:
  Barrel() : Breakable(kBarrelHealth, kShards, kBarrelGold) {}

  void create() override { watch({Type::Damage, Type::Force_Damage}); }

  void touch(Instance& /*other*/, Type as) override {
    if (as == Type::Damage) {
      flash();
    } else {
      // Force_Damage takes its hp here, while a sword stroke only flashes above. With SwordUpgrade
      // at 10, four such hits would use up the 40.
      hp -= globals().SwordUpgrade;
    }
  }

  void destroyed() override {
    // HP and Mana are listed twice, which gives each two chances in five, and nothing one in five.
    const Type prize = random().choose({Type::HP, Type::Mana, Type::HP, Type::Mana, kNoType});
    if (prize != kNoType) spawn(prize, x, y - kPrizeHeight);
    Breakable::destroyed();
  }
};

/// Falls to one stroke of any sword.
class SwordTarget : public Breakable {
 public:
  SwordTarget() : Breakable(kTargetHealth, kStuffing) {}

  void create() override { watch(Type::Damage); }
  // Takes the full 100 whatever the sword's strength, so hp ends at 0 or below and step breaks it.
  void touch(Instance& /*sword*/, Type /*as*/) override { hp -= kTargetHealth; }
};

}  // namespace

void register_breakables(Registry& registry) {
  using depth::kProp;
  for (const FragileKind& kind : kFragileKinds) {
    registry.add<Fragile>(kind.type, kind.sprite, &kind).at_depth(kProp);
  }
  registry.add<Boulder>(Type::Rock2, spr_Rock2).at_depth(kProp);
  registry.add<Rock>(Type::Rock_tutorial, spr_Rock_tutorial, kWideSparks).at_depth(kProp);
  registry.add<Barrel>(Type::barrel, spr_barrel).at_depth(kProp);
  registry.add<SwordTarget>(Type::Training_point, spr_Training_point).at_depth(kProp);
  // A plain Breakable watches nothing, so it has no answer to a touch and waits for its hp to run
  // out.
  registry.add<Breakable>(Type::Training_point_2, spr_Training_point_2, kTargetHealth, kStuffing)
      .at_depth(kProp);
}

}  // namespace velthorn
