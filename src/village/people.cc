/*
 * Runs the people of the village, who turn to the hero, offer him a talk and open their dialogue
 * boxes. Villager only turns; Person adds the talk, driven by its row of kCharacters, and uses the
 * saved flags to decide where a captive stands. WorkingBlacksmith walks up to the hero and then
 * turns into the Person of type Blacksmith. The global dialogue flag, which the boxes set and
 * clear, keeps a second box from opening.
 */
#include "common/actor.h"
#include "village/village.h"

namespace velthorn {
namespace {

// Animation speeds.
constexpr double kCalm = 0.1;
constexpr double kLively = 0.2;

constexpr double kIndicatorDrop = 25;
// Behind the bars of the cage in which two of them are first met.
constexpr int kVillagerDepth = 10;

constexpr double kSight = 180;
constexpr double kGreetingDistance = 64;
constexpr double kFacingOffset = 8;
constexpr double kStride = 1;
constexpr double kStrikeFrame = 3;
constexpr Burst kAnvilSparks{Type::FireBubble, {4, 5}, {0, 5}, {-30, -30}};

/// Where somebody waits to be freed, and the flag that says he has been.
struct Captivity {
  Room room;
  IniKey freed;
};

struct Character {
  Type type;
  Sprite sprite;
  // Must stay below the leave_radius of this character's box, or a talk could end as soon as it
  // began: 75 against 95, and 37 against 57.
  double talk_radius;
  Type box;
  std::optional<Captivity> captivity;
  std::optional<Achievement> for_meeting;
};

constexpr Character kCharacters[] = {
    {Type::Mey, Sprite::spr_Mey, 75, Type::Text_May, std::nullopt, Achievement::Meeting},
    {Type::Blacksmith, Sprite::spr_Blacksmith, 75, Type::Text_Blacksmith,
     Captivity{Room::rm_lvl1, saved::kBlacksmithFreed}, std::nullopt},
    {Type::Master, Sprite::spr_Master, 37, Type::Text_Master,
     Captivity{Room::rm_Act_2_lvl1, saved::kMasterFreed}, std::nullopt},
};

/// Turns to watch the hero.
class Villager : public Object {
 public:
  explicit Villager(double speed) { frame_speed = speed; }

  void step() override {
    // At the same x there is no side to turn to, so he stays as he is.
    if (const auto* player = hero(); player && player->x != x) face(player->x - x);
  }
};

/// A villager with something to say.
class Person : public Villager {
 public:
  explicit Person(const Character* character)
      : Villager(kCalm), character_(*character), unposted_(character->for_meeting) {}

  void create() override { globals().dialogue = false; }

  void room_start() override {
    if (!character_.captivity) return;
    const bool freed = ini().is_set(character_.captivity->freed);
    // A captive who is not yet freed is missing from rm_tutorial, and a freed one from the room
    // where he was held. In any other room he stays either way.
    const Room absent_from = freed ? character_.captivity->room : Room::rm_tutorial;
    if (room() == absent_from) destroy();
  }

  void step() override {
    Villager::step();
    const auto* player = hero();
    // Looked up by id in each step, so an indicator that has gone in the meantime is simply made
    // anew.
    Instance* indicator = world().find(indicator_);
    if (!player || gap_to(*player) >= character_.talk_radius) {
      if (indicator) indicator->destroy();
      return;
    }
    if (unposted_) game().post_achievement(*unposted_);
    // Cleared so that the achievement is posted once per Person, and not in every step spent near
    // him.
    unposted_.reset();

    if (!indicator) indicator = &spawn(Type::obj_Chat);
    indicator->move_to({player->x, y + kIndicatorDrop});
    indicator_ = indicator->id();

    // The box takes this same press, which passes over its empty first line.
    if (pressed(Key::Down) && !globals().dialogue) spawn(character_.box).step();
  }

 private:
  const Character& character_;
  std::optional<Achievement> unposted_;
  InstanceId indicator_ = InstanceId::None;
};

/// Hammers until he sees the hero, then walks over and becomes the Blacksmith who talks.
class WorkingBlacksmith : public Actor {
  void create() override {
    state = State::Blacksmith_idle_state;
    frame_speed = kCalm;
  }

  void room_start() override {
    if (!ini().is_set(saved::kBlacksmithFreed)) destroy();
  }

  void step() override {
    if (state == State::Blacksmith_idle_state) {
      Blacksmith_idle_state();
    } else {
      Blacksmith_go_to_player_state();
    }
    apply_gravity();
    move2();
    // Comes after the move and takes off the stride just walked, so he stops once his state no
    // longer sets hspd.
    apply_friction(kStride);
    apply_gravity();
  }

  void Blacksmith_idle_state() {
    if (frame_equals(kStrikeFrame)) {
      FXDB(Sound::snd_clang);
      scatter(kAnvilSparks);
    }
    if (const auto* player = hero(); player && std::abs(player->x - x) < kSight) {
      // Nothing leads back to hammering, even if the hero goes out of sight again.
      state = State::Blacksmith_go_to_player_state;
    }
  }

  void Blacksmith_go_to_player_state() {
    show(Sprite::spr_Blacksmith_Walk, kLively);
    const auto* player = hero();
    if (!player) return;
    // The offset cannot turn him the wrong way while he walks: with the hero 65 to the right, the
    // difference is still 57.
    face(player->x - (x + kFacingOffset));
    if (std::abs(player->x - x) > kGreetingDistance) {
      hspd = kStride * facing();
    } else {
      // Person::create() would clear the dialogue flag, even while a box with somebody else is
      // open.
      turn_into(Type::Blacksmith, Creation::Skip);
    }
  }
};

}  // namespace

void register_people(Registry& registry) {
  for (const Character& character : kCharacters) {
    registry.add<Person>(character.type, character.sprite, &character).at_depth(kVillagerDepth);
  }
  registry.add<WorkingBlacksmith>(Type::Blacksmith_make_Wepon, Sprite::spr_Blacksmith_Make_Weapon)
      .at_depth(kVillagerDepth);
  registry.add<Villager>(Type::Npc, Sprite::spr_Npc, kCalm).at_depth(kVillagerDepth);
  registry.add<Villager>(Type::Npc3, Sprite::spr_Npc3, kLively).at_depth(kVillagerDepth);
  registry.add<Object>(Type::obj_Chat, Sprite::spr_Chat).at_depth(depth::kEffect);
}

}  // namespace velthorn
