/*
 * Bars the way until a room's guardians are gone. In each step by_room looks up the guardian type
 * for the room, and any_left tells whether one is still to be fought. With none left, a Gate
 * breaks at once, while a CaveDoor sinks slowly. The two wall types have a table each, so one room
 * can hold gates that wait for different foes.
 */
#include "world/foe.h"
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

using enum Room;
using Guardians = std::span<const InRooms<Type>>;

// The first row that covers the room wins, so overlapping runs would hide the later one.
constexpr InRooms<Type> kFirstGuardians[] = {
    {rm_lvl1, rm_lvl2, Type::Orc},
    {rm_lvl5, rm_lvl10, Type::Spider_Boss},
    {rm_lvl_Boss, rm_lvl_Boss, Type::Dark_Knight},
    {rm_Act_2_lvl4, rm_Act_2_lvl4, Type::Spider_Boss},
    {rm_Act_2_lvl5, rm_Act_2_lvl11, Type::Orc_Boss},
    {rm_Act_2_lvl_Boss, rm_Act_2_lvl_Boss, Type::Boss_Golum},
    {rm_Act_3_lvl4, rm_Act_3_lvl6, Type::Orc_Axe},
    {rm_Act_3_lvl_Boss, rm_Act_3_lvl_Boss, Type::Boss_Ice},
    {rm_Act_3_lvl8, rm_Act_3_lvl8, Type::Orc_Boss},
    {rm_Final_Boss, rm_Final_Boss, Type::Final_Boss},
};
// In rm_Act_3_lvl5, for example, Wall waits for Orc_Axe and Wall_2 for Orc_Boss.
constexpr InRooms<Type> kSecondGuardians[] = {
    {rm_Act_3_lvl4, rm_Act_3_lvl5, Type::Orc_Boss},
    {rm_Act_3_lvl6, rm_Act_3_lvl6, Type::Yeti_Snow_Monster},
    {rm_Act_3_lvl8, rm_Act_3_lvl8, Type::Monster_Ice},
};
constexpr InRooms<Type> kDoorGuardians[] = {{rm_Act_3_lvl8, rm_Act_3_lvl11, Type::Monster_Ice}};

constexpr double kDoorSpeed = 1;

struct Look {
  Sprite sprite;
  int frame;
};

constexpr Look kTimber{Sprite::spr_Wall, 0};
constexpr Look kFrost{Sprite::spr_Wall, 1};
constexpr Look kIron{Sprite::spr_wall2, 0};

constexpr InRooms<Look> kFirstGateLooks[] = {
    {rm_Act_2_lvl4, rm_Act_2_lvl5, kIron},
    {rm_Act_2_lvl7, rm_Act_2_lvl_Boss, kIron},
    {rm_Act_3_lvl4, rm_Act_3_lvl8, kFrost},
    {rm_Final_Boss, rm_Ending, kFrost},
};

/// Stands until the last of its guardians is dead; in a room that has none for it, for ever.
class Gate : public Fixture {
 public:
  explicit Gate(Guardians guardians) : guardians_(guardians) {}

  void create() override {
    // Replaces the sprite given at registration. Wall_2 is frost in every room; Wall goes by the
    // table and is timber elsewhere.
    const Look look = is(Type::Wall_2) ? kFrost : by_room<Look>(kFirstGateLooks, room(), kTimber);
    sprite = look.sprite;
    frame = look.frame;
  }

  void step() override {
    const Type guardian = by_room(guardians_, room(), kNoType);
    // Having no row must not pass for having a dead guardian, hence the first test. A listed
    // guardian that was never in the room does count as gone.
    if (guardian != kNoType && !any_left(world(), guardian)) destroy();
  }

  void destroyed() override { scatter(kWideSparks); }

 private:
  Guardians guardians_;
};

/// Sinks into the ground once its guardian is dead.
class CaveDoor : public Fixture {
  void step() override {
    // Moves 1 pixel a step while none is left. Rooms outside the table wait for the
    // Yeti_Snow_Monster.
    if (!any_left(world(), by_room<Type>(kDoorGuardians, room(), Type::Yeti_Snow_Monster))) y += kDoorSpeed;
  }
  void outside_room() override { destroy(); }
};

}  // namespace

void register_gates(Registry& registry) {
  using depth::kBehindTerrain;
  registry.add<Gate>(Type::Wall, Sprite::spr_Wall, Guardians(kFirstGuardians)).at_depth(kBehindTerrain);
  registry.add<Gate>(Type::Wall_2, Sprite::spr_Wall, Guardians(kSecondGuardians)).at_depth(kBehindTerrain);
  registry.add<CaveDoor>(Type::Cave_Door, Sprite::spr_Cave_Door).at_depth(kBehindTerrain);
}

}  // namespace velthorn
