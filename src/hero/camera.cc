/*
 * Moves an invisible camera object after the hero and paints the parallax pictures behind the
 * room. Each camera type is registered with its usual backdrop, which create may swap for a
 * special one before it reads the room's mood and haze. After that, step only moves the camera and
 * the drift, while draw works from the corner of the world's view and not from the camera's own
 * position.
 */
#include <optional>

#include "common/actor.h"
#include "hero/hero.h"

namespace velthorn {
namespace {

constexpr double kLead = 120;
constexpr double kDriftSpeed = 0.5;
constexpr double kLastMood = 3;

constexpr int kLayers = 4;
using Factors = std::array<double, kLayers>;
// With the view at x 600, factor 1.2 puts a layer at 500 and 2.4 puts it at 250. The larger factor
// slips further across the screen and so looks nearer.
constexpr Factors kAcross{1.2, 1.6, 2, 2.4};
/// How thickly a room's haze lies in front of each layer.
constexpr Factors kHaze{0, 0.34, 0, 0.2};

/// The pictures behind a room. A layer with factor f keeps 1/f of the view's motion; 0 leaves it out.
struct Backdrop {
  Sprite sky;
  bool drifts;
  // The other layers are the sprites that follow this one in the enum, so their order there must
  // hold.
  Sprite first_layer;
  Factors up_down;
};

constexpr Backdrop forest(Factors up_down) {
  return {Sprite::bg_backdrop, true, Sprite::bg_act1_layer1, up_down};
}
constexpr Backdrop mines(Factors up_down) {
  return {Sprite::bg_act2_backdrop, false, Sprite::bg_act2_layer1, up_down};
}
constexpr Backdrop peaks(Factors up_down) {
  return {Sprite::bg_backdrop, true, Sprite::bg_act3_layer1, up_down};
}

struct SpecialBackdrop {
  Type camera;
  Room first_room;
  Room last_room;
  Backdrop backdrop;
};

// The search does not stop at a match, so if two rows fit the same camera and room, the later one
// wins.
constexpr SpecialBackdrop kSpecialBackdrops[] = {
    {Type::Camera, Room::rm_lvl_Boss, Room::rm_lvl_Boss, forest({1, 1.2, 1.3, 1.5})},
    {Type::Camera, Room::rm_Act_2_lvl1, Room::rm_Act_2_lvl1, mines({1.1, 1.2, 1.3, 1.5})},
    {Type::Camera_Act_2, Room::rm_Act_2_lvl9, Room::rm_Act_2_lvl11, mines({1.1, 1.2, 1.3, 1.4})},
    {Type::Camera_Act_2, Room::rm_Act_2_lvl_Boss, Room::rm_Act_2_lvl_Boss, mines({1.5, 1.2, 1.3, 1.5})},
    {Type::Camera_Act_3, Room::rm_Act_3_lvl_Boss, Room::rm_Act_3_lvl_Boss, peaks({1, 1.2, 1.3, 1.5})},
    {Type::Camera_Act_3, Room::rm_Final_Boss, Room::rm_Ending, peaks({1.1, 0, 0, 0})},
};

std::optional<Color> haze_of(const Value& settings) {
  const Value* haze = settings.find("haze");
  if (!haze || haze->items.size() != 3) return std::nullopt;
  const auto channel = [&](int i) {
    // Clamping first keeps the cast in range: 300 becomes 255 and -5 becomes 0.
    return static_cast<std::uint8_t>(std::clamp(haze->items[i].number, 0.0, double{UINT8_MAX}));
  };
  return Color{channel(0), channel(1), channel(2)};
}

/// What the view follows. It also paints the parallax backdrop.
class Camera : public Object {
 public:
  explicit Camera(const Backdrop& usual) : backdrop_(usual) {}

 private:
  void create() override {
    // Without a hero the camera stays where it was placed.
    if (const HeroBody* player = hero()) move_to(player->position());
    for (const SpecialBackdrop& special : kSpecialBackdrops) {
      if (special.camera == type() && in_run(room(), special.first_room, special.last_room)) {
        backdrop_ = special.backdrop;
      }
    }
    mood_ = std::clamp(world().room_settings().number_or("mood", 0), 0.0, kLastMood);
    haze_ = haze_of(world().room_settings());
  }

  void step() override {
    // Runs before the early returns, so the drift goes on even when there is no hero to follow.
    spdBg -= kDriftSpeed;
    const HeroBody* player = hero();
    if (!player) return;
    if (!game().in_boss_room() || game().stage()->act().camera != type()) return move_to(player->position());
    // The camera holds still for as long as the stone exists.
    if (room() == Room::rm_Act_3_lvl_Boss && world().exists(Type::Ultimate_Infinity_Stone)) return;

    // In a boss room it looks ahead, and stays where the last held key put it.
    const Globals& g = globals();
    // With the hero at 1000, right gives 1120 and left gives 880. Left is tested last and wins if
    // both are held; with neither, x keeps its old value while the hero moves.
    if (g.right) x = player->x + kLead;
    if (g.left) x = player->x - kLead;
    // Overrides the lead above and centres the view on the hero.
    if (g.Dash || (g.Playerknockback && room() == Room::rm_Final_Boss)) x = player->x;
    y = player->y;
  }

  void draw(Canvas& canvas) override {
    const Point view = world().view().corner();
    canvas.sprite(backdrop_.sky, mood_, view.x, view.y);
    if (backdrop_.drifts) canvas.tiled(Sprite::bg_drift, mood_, view.x + spdBg, view.y);
    // The first factor of 0 ends the loop, so it drops that layer and those after it. This also
    // keeps the division below from meeting a 0.
    for (int i = 0; i < kLayers && backdrop_.up_down[i] != 0; ++i) {
      const Sprite layer = nth_after(backdrop_.first_layer, i);
      canvas.tiled(layer, mood_, view.x / kAcross[i], view.y / backdrop_.up_down[i]);
      // Painted between layers, the haze veils what is already drawn, sky included, and leaves
      // later layers clear of it.
      if (haze_ && kHaze[i] > 0) {
        const Rect& area = canvas.area();
        canvas.rectangle(area.x, area.y, area.x + area.width, area.y + area.height, *haze_, kHaze[i]);
      }
    }
  }

  Backdrop backdrop_;
  double mood_ = 0;  ///< A picture has a frame for each mood, or wraps round.
  std::optional<Color> haze_;
  // An offset from the view, not a speed: after 120 steps it is -60.
  double spdBg = 0;
};

}  // namespace

void register_cameras(Registry& registry) {
  const auto add = [&](Type type, const Backdrop& usual) {
    registry.add<Camera>(type, kNoSprite, usual).at_depth(depth::kBackdrop);
  };
  add(Type::Camera, forest({1.1, 1.2, 1.3, 1.4}));
  add(Type::Camera_Act_2, mines({1.1, 1.2, 1.3, 1.5}));
  add(Type::Camera_Act_3, peaks({1.1, 1.2, 1.3, 1.4}));
}

}  // namespace velthorn
