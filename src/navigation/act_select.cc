/*
 * Shows one door per act, open or locked by its saved flag, and brings up the act's loading screen
 * when an open one is pressed. Registration and the shutdown after a press both run through
 * kEntrances, so they stay in step with the table.
 */
#include "navigation/menu_button.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

struct ActEntrance {
  Type type;
  const IniKey* key;  ///< Null for a door that is always open.
  int locked_frame;   ///< The open door is the frame after it.
  Type loading_screen;
};

constexpr ActEntrance kEntrances[] = {
    {Type::Button_area_1, nullptr, 0, Type::Loading_screen},
    {Type::Button_area_2, &saved::kAct2Open, 2, Type::Loading_screen_next},
    {Type::Button_area_3, &saved::kAct3Open, 4, Type::Loading_screen_Levels},
};

class ActDoor : public MenuButton {
 public:
  explicit ActDoor(const ActEntrance* entrance) : entrance_(*entrance) {}

 private:
  // Act 2 has locked_frame 2, so it shows 2 while locked and 3 once open.
  void create() override { frame = entrance_.locked_frame + (flag() > 0 ? 1 : 0); }

  void press() override {
    if (flag() != 1) return;
    spawn_in_view(entrance_.loading_screen);
    // The pressed door and Cancel go to sleep too, so no second press can interfere with loading.
    for (const ActEntrance& door : kEntrances) world().deactivate(door.type);
    world().deactivate(Type::b_Cancel);
  }

  double flag() const { return entrance_.key ? ini().read(*entrance_.key) : 1; }

  // A reference is enough, because kEntrances lives as long as the program.
  const ActEntrance& entrance_;
};

}  // namespace

void register_act_select(Registry& registry) {
  for (const ActEntrance& door : kEntrances) registry.add<ActDoor>(door.type, Sprite::spr_Button_area, &door);
}

}  // namespace velthorn
