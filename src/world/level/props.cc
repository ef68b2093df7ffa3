#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

constexpr double kTorchFrameSpeed = 0.6;
constexpr double kNoteFrameSpeed = 0.3;
constexpr int kFireballLesson = 1;
constexpr int kIceShotLesson = 2;

/// Acts out the drop through a platform, from the start each time the hero walks up.
class DropNote : public Fixture {
  void step() override {
    const bool read = meets(Type::Player);
    frame_speed = read ? kNoteFrameSpeed : 0;
    if (!read) frame = 0;
  }
};

/// Shows the hero who walks up what to cast, until he holds all three stones.
class MagicNote : public Fixture {
  void room_start() override {
    if (globals().holds_all_stones()) world().deactivate(type());
  }

  void step() override {
    const int lesson = room() == Room::rm_Act_3_lvl_Boss ? kIceShotLesson : kFireballLesson;
    frame = meets(Type::Player) ? lesson : 0;
  }
};

/// Advice by the road. With `sword`, it shows only to a hero who has, or has not, drawn the legendary sword.
class TipBoard : public Fixture {
  void configure(const Value& values) override {
    if (values.find("sword")) sword_ = values.flag_or("sword", false);
  }
  void draw(Canvas& canvas) override {
    if (!sword_ || *sword_ == ini().is_set(saved::kSwordTaken)) draw_self(canvas);
  }

  std::optional<bool> sword_;
};

}  // namespace

void register_props(Registry& registry) {
  using depth::kFurniture;
  registry.add<Animated>(Type::Torch, Sprite::spr_Torch, kTorchFrameSpeed).at_depth(kFurniture);
  registry.add<Fixture>(Type::Note_Board, Sprite::spr_note_board).at_depth(kFurniture);
  registry.add<TipBoard>(Type::Tip_Board, Sprite::spr_tip_board).at_depth(kFurniture).with_keys({"sword"});
  registry.add<DropNote>(Type::Note_tutorial_slide_down, Sprite::spr_note_tutorial_slide_sown)
      .at_depth(kFurniture);
  registry.add<MagicNote>(Type::Note_tutorial_Fireball, Sprite::spr_Note_tutorial_Fireball)
      .at_depth(kFurniture);
}

}  // namespace velthorn
