/*
 * Runs the pages of the map, where doors open stages and a button turns between an act's two
 * pages. A door finds its stage on creation, by matching the room and its own type against
 * stages(), and takes its lock and stars from the save data. A tap on an open door leads to
 * cross_bridge, directly for the tutorial and through a loader object otherwise. PageButton
 * chooses the loading screen whose route leads to the other page.
 */
#include "navigation/menu_button.h"
#include "navigation/navigation.h"
#include "navigation/routes.h"

namespace velthorn {
namespace {

constexpr int kLockedFrame = 0;
constexpr double kStarSpacing = 12;
constexpr double kStarsBelowDoor = 17;
constexpr double kTitleAboveCentre = 110;

bool is_first_page(Room room) {
  return room == Room::rm_levels || room == Room::rm_levels_Act_2 || room == Room::rm_levels_Act_3;
}

/// The door of the stage that its type stands for on this page.
class MapDoor : public MenuButton {
  void create() override {
    for (const Stage& stage : stages()) {
      if (stage.page == room() && stage.door == type()) stage_ = &stage;
    }
    // An open door of stage 5 shows frame 4. is_open() is false without a stage, which keeps a
    // null pointer from being followed here.
    frame = is_open() ? stage_->number - 1 : kLockedFrame;
    if (!stage_ || !stage_->is_level()) return;
    for (const Cage& cage : stage_->cages()) stars_ += ini().is_set(cage.villager_key) ? 1 : 0;
  }

  // A stage without a door key is open from the start. Otherwise a saved value above 0 opens it,
  // except for the final boss, whose key is judged by is_set.
  bool is_open() const {
    if (!stage_) return false;
    const std::optional<IniKey> key = stage_->door_key();
    if (!key) return true;
    return stage_->room == Room::rm_Final_Boss ? ini().is_set(*key) : ini().read(*key) > 0;
  }

  void press() override {
    if (!is_open()) return;
    if (stage_->kind == StageKind::Tutorial) {
      cross_bridge(game(), kTutorialStage);
    } else {
      spawn_in_view(stage_->loader);
    }
    // Against a second finger in the same frame.
    for (const Stage& stage : stages()) world().deactivate(stage.door);
    world().audio().stop(Sound::snd_intro);
  }

  void draw(Canvas& canvas) override {
    draw_self(canvas);
    if (stars_ == 0) return;
    for (int i = 0; i < kCagesPerLevel; ++i) {
      // Indexes 0, 1 and 2 land at -12, 0 and 12 from the door's x. With stars_ at 2, the first
      // two are white and the rest black.
      canvas.sprite(Sprite::spr_star, 0, x + (i - 1) * kStarSpacing, y + kStarsBelowDoor,
                    {.tint = i < stars_ ? kWhite : kBlack});
    }
  }

  const Stage* stage_ = nullptr;
  int stars_ = 0;
};

/// Turns to the act's other page.
class PageButton : public MenuButton {
  void create() override {
    if (!is_first_page(room())) sprite = Sprite::spr_b_exit_previous;
  }

  void press() override {
    // The two can't be swapped: on rm_levels, Loading_screen leads to rm_tutorial and not to the
    // second page.
    spawn_in_view(is_first_page(room()) ? Type::Loading_screen_next : Type::Loading_screen);
  }

  void key_pressed(Key key) override {
    if (key == Key::Back && !is_first_page(room())) press();
  }

  void draw(Canvas& canvas) override {
    draw_self(canvas);
    const Size page = world().room_size();
    canvas.sprite(Sprite::spr_select_level, kLabelFrame, page.width / 2, page.height / 2 - kTitleAboveCentre);
  }
};

}  // namespace

void register_map_pages(Registry& registry) {
  for (const Stage& stage : stages()) {
    registry.add<MapDoor>(stage.door,
                          stage.kind == StageKind::Tutorial ? Sprite::spr_b_Tutorial : Sprite::spr_door);
  }
  registry.add<PageButton>(Type::b_exit, Sprite::spr_b_exit);
}

}  // namespace velthorn
