#include "common/object.h"
#include "navigation/navigation.h"
#include "navigation/routes.h"

namespace velthorn {
namespace {

constexpr Type kLoadingScreens[] = {Type::Loading_screen, Type::Loading_screen_next,
                                    Type::Loading_screen_previous, Type::Loading_screen_Levels,
                                    Type::Loading_screen_quit};
constexpr int kLoadingFrames = 45;
constexpr int kBridgeFrames = 60;
constexpr double kFrameSpeed = 0.2;

/// Covers the screen for a while. The room under it keeps running.
class LoadingPicture : public Object {
 public:
  explicit LoadingPicture(int frames) : frames_(frames) {}

 private:
  void create() override {
    frame_speed = kFrameSpeed;
    set_alarm(0, frames_);
  }

  void draw(Canvas& /*canvas*/) override {}

  void draw_gui(Canvas& canvas) override {
    canvas.set_layer_size(kScreen);
    canvas.sprite(sprite, frame, 0, 0, kGuiScale);
  }

  int frames_;
};

class LoadingScreen : public LoadingPicture {
 public:
  LoadingScreen() : LoadingPicture(kLoadingFrames) {}

 private:
  void alarm(int /*number*/) override {
    follow(game(), route_of(type(), room()));
    // Of two made in one frame, only the first may set the stage number and the music.
    for (const Type kind : kLoadingScreens) world().destroy_all(kind);
  }
};

class BridgeRouter : public LoadingPicture {
 public:
  BridgeRouter() : LoadingPicture(kBridgeFrames) {}

 private:
  void alarm(int /*number*/) override {
    follow(game(), route_over_bridge(ini().read_int(saved::kBridgeStage, globals().level)));
  }
};

/// Opens the stage that its type stands for on this map page. It acts before it could ever be drawn.
class DoorLoader : public Object {
  void step() override {
    destroy();
    for (const Stage& stage : stages()) {
      if (stage.page == room() && stage.loader == type()) return cross_bridge(game(), stage.number);
    }
  }
};

}  // namespace

void register_loading_screens(Registry& registry) {
  for (const Type type : kLoadingScreens) {
    registry.add<LoadingScreen>(type, Sprite::spr_screen).at_depth(depth::kLoadingScreen);
  }
  registry.add<BridgeRouter>(Type::Loading_Bridge, Sprite::spr_screen).at_depth(depth::kLoadingScreen);
  for (const Stage& stage : stages()) {
    if (stage.loader != kNoType) registry.add<DoorLoader>(stage.loader);
  }
}

}  // namespace velthorn
