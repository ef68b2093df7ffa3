#include "common/actor.h"
#include "common/hero_looks.h"
#include "progress/progress.h"

namespace velthorn {
namespace {

constexpr double kWalkSpeed = 4;
constexpr double kStride = 0.5;
constexpr double kUltimateStride = 1.2;

/// Takes the frozen hero's place and walks off to the right, through any wall.
class ExitWalker : public Actor {
  void create() override {
    state = State::Player_winner_move_Right_state;
    show(hero_look(globals()).walk, globals().ultimate() ? kUltimateStride : kStride);
  }

  void step() override {
    Player_winner_move_Right_state();
    apply_gravity();  // A second time: he drops from a ledge twice as fast as the hero.
  }

  void Player_winner_move_Right_state() {
    face(1);
    x += kWalkSpeed;
    move2();
    apply_gravity();
  }

  void key_pressed(Key key) override {
    if (key == Key::Back) world().go_to(Room::rm_levels);
  }

  void outside_room() override { destroy(); }
};

}  // namespace

void register_exit_walk(Registry& registry) {
  registry.add<ExitWalker>(Type::obj_player_winner, Sprite::spr_player_walk).at_depth(depth::kHero);
}

}  // namespace velthorn
