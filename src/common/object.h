#pragma once

#include "common/game.h"
#include "engine/canvas.h"
#include "engine/registry.h"

namespace velthorn {

class HeroBody;

/// Drawing depths, deepest first. Actors and props stand at 0.
namespace depth {
inline constexpr int kBackdrop = 1000;
inline constexpr int kBackWall = 900;
inline constexpr int kScenery = 500;
inline constexpr int kTerrain = 100;
inline constexpr int kHero = -10;
inline constexpr int kEffect = -20;
inline constexpr int kControls = -100;
inline constexpr int kOverlay = -300;
inline constexpr int kLoadingScreen = -1000;
}  // namespace depth

/// Menu pictures are made for a 480 x 288 view; this fits them to the screen layer.
inline constexpr Style kGuiScale{.scale = 1.67};
/// An icon of something that is used up or not yet found.
inline constexpr Style kSilhouette{.tint = kBlack, .alpha = 0.5};
inline constexpr Color kHitTint{220, 150, 150};

constexpr double seconds(double count) { return count * kRoomSpeed; }

/// Whole numbers, both ends included.
struct Range {
  int low = 0;
  int high = 0;
};

/// Some particles, each at a random offset from their source.
struct Burst {
  Type particle;
  Range count;
  Range dx;
  Range dy;
};

/// The base of every object of the game: an instance with the game's common words at hand.
class Object : public Instance {
 public:
  Game& game() const { return static_cast<Game&>(world()); }
  Globals& globals() const { return game().globals; }
  IniStore& ini() const { return game().ini; }
  Random& random() const { return world().random(); }
  Room room() const { return world().room(); }
  bool held(Key key) const { return world().input().held(key); }
  bool pressed(Key key) const { return world().input().pressed(key); }
  void FXDB(Sound sound) const { game().FXDB(sound); }

  /// Null while he is deactivated or gone.
  HeroBody* hero() const;

  Instance& spawn(Type type, double at_x, double at_y) const { return world().create(type, at_x, at_y); }
  Instance& spawn(Type type) const { return spawn(type, x, y); }
  /// The same, looking the way this one looks.
  Instance& spawn_facing(Type type, double at_x, double at_y) const;
  /// Relative to the view's top-left corner.
  Instance& spawn_in_view(Type type, Point offset = {}) const;
  void scatter(const Burst& burst) const;
  /// One to `bound` coins, each count as likely as the others.
  void drop_gold(int bound, Type coin = Type::Gold) const;

  /// +1 right, -1 left, or 0 after face(0). Facing 0 stops movement but leaves picture and mask as they were.
  int facing() const { return undecided_ ? 0 : look(); }
  /// The way it is drawn: +1 or -1.
  int look() const { return scale_x < 0 ? -1 : 1; }
  /// Takes the sign of `way`.
  void face(double way);

  void show(Sprite picture, double speed) {
    sprite = picture;
    frame_speed = speed;
  }
  bool on_ground() const { return meets(Type::Solid, 0, 1); }
  /// The test of view culling: within 64 px of the view.
  bool near_view() const;
  /// For something falling by built-in motion that has touched the ground: sets it down and stops it.
  void land();

 private:
  bool undecided_ = false;
};

/// Mixed into whatever the hero's attacks can wear down.
struct Health {
  double hp = 0;
  double maxhp = 0;

  void set_full_health(double value) { hp = maxhp = value; }
};

/// Does nothing to an instance without Health.
void wound(Instance& target, double amount);

/// Mixed into whatever carries off the hero who touches it.
struct PortalTarget {
  double target_x = 0;
  double target_y = 0;
};

/// Plays its animation once.
class OneShot : public Object {
 public:
  explicit OneShot(double speed) { frame_speed = speed; }
  void animation_end() override { destroy(); }
};

}  // namespace velthorn
