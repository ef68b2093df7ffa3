#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ids.h"

namespace engine {

class Canvas;
class Rest;
class World;
struct Report;
struct Value;

/// Identifies an instance across frames; see World::find.
enum class InstanceId : std::uint32_t { None };

/// Which of the frame's events a class gives a body of its own. Instance's do nothing, and its Draw only
/// draw_self(), so the frame need not offer an event to a class that keeps Instance's.
struct OwnEvents {
  bool step = true;
  bool outside_room = true;
  bool draw = true;
  bool draw_gui = true;
};

/// Holds an instance's Rest. A copy starts awake, which comes to the same frames.
class Resting {
 public:
  Resting() = default;
  Resting(const Resting& other);
  Resting& operator=(const Resting&) = delete;
  ~Resting();

  Rest* get() const { return rest_.get(); }
  void allow(double gap);

 private:
  std::unique_ptr<Rest> rest_;
};

/// One thing in a room. A pointer or reference to it is good until the frame ends, even once it has been
/// removed; keep its id() to find it again later.
class Instance {
 public:
  static constexpr int kAlarms = 12;

  Instance() = default;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  double x = 0;
  double y = 0;

  // Built-in motion, applied every frame after the Steps.
  double vx = 0;
  double vy = 0;
  double gravity = 0;  ///< Downward.
  double friction = 0;

  Sprite sprite = kNoSprite;
  Sprite mask = kNoSprite;  ///< Collides with this sprite's mask instead of that of `sprite`.
  bool collidable = true;
  double frame = 0;
  double frame_speed = 1;
  double scale_x = 1;  ///< Negative mirrors both picture and mask.
  double scale_y = 1;
  double angle = 0;  ///< Turns the picture only.
  double alpha = 1;
  Color tint = kWhite;
  int depth = 0;        ///< Deepest is drawn first.
  bool visible = true;  ///< False skips both Draw and Draw GUI.

  // Events, in the order in which a frame runs them.
  virtual void create() {}
  /// After create(), for an instance that a room places: the entries of its table in the room file.
  virtual void configure(const Value& /*values*/) {}
  virtual void room_start() {}
  virtual void service_report(const Report& /*report*/) {}
  virtual void alarm(int /*number*/) {}
  virtual void key_held(Key /*key*/) {}
  virtual void key_pressed(Key /*key*/) {}
  virtual void tap() {}
  virtual void tap_released() {}
  virtual void step() {}
  /// Once a frame for each overlapping instance of a watched type, and once for the ground as a whole.
  /// `as` is the most specific watched type that `other` is a kind of.
  virtual void touch(Instance& /*other*/, Type /*as*/) {}
  virtual void animation_end() {}
  virtual void outside_room() {}
  virtual void draw(Canvas& canvas) { draw_self(canvas); }
  virtual void draw_gui(Canvas& /*canvas*/) {}
  /// On destroy(); not on turn_into(), nor when the room ends.
  virtual void destroyed() {}
  virtual void room_end() {}
  virtual void game_end() {}

  World& world() const { return *world_; }
  InstanceId id() const { return id_; }
  Type type() const { return type_; }
  bool is(Type kind) const;
  bool alive() const { return life_ == Life::Active || life_ == Life::Inactive; }
  bool active() const { return life_ == Life::Active; }

  /// Null unless this is a T.
  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* as() const {
    return dynamic_cast<const T*>(this);
  }

  void destroy();
  /// A deactivated instance runs no events, is not drawn and counts as absent.
  void set_active(bool active);
  enum class Creation { Run, Skip };
  /// Replaces this by an instance of another type with the same position, scale and built-in motion.
  Instance& turn_into(Type type, Creation creation = Creation::Run);

  /// Asks for touch() events with these types and their descendants.
  void watch(Type type);
  void watch(std::initializer_list<Type> types);

  /// Fires in the n-th following frame. Fractions are dropped, and 0 stops the alarm.
  void set_alarm(int number, double frames);
  int alarm_left(int number) const { return alarms_[number]; }

  Point position() const { return {x, y}; }
  void move_to(Point to);
  /// Where it stood when the frame began.
  Point previous() const { return previous_; }

  double speed() const { return length(vx, vy); }
  /// Keeps the direction.
  void set_speed(double speed);
  void set_motion(double speed, double degrees);
  void head_for(Point target, double speed) { set_motion(speed, direction(position(), target)); }

  int frame_count() const;
  bool frame_reached(double number) const { return reached(frame, number); }
  bool frame_equals(double number) const { return nearly(frame, number); }
  void draw_self(Canvas& canvas) const;

  bool has_mask() const { return collidable && (mask != kNoSprite || sprite != kNoSprite); }
  Box box() const {
    // Asked for many times a frame, mostly of things that have not moved.
    if (x != boxed_.x || y != boxed_.y || sprite != boxed_.sprite || mask != boxed_.mask ||
        scale_x != boxed_.scale_x || scale_y != boxed_.scale_y) {
      boxed_ = {x, y, scale_x, scale_y, sprite, mask, box_at(x, y)};
    }
    return boxed_.box;
  }
  Box box_at(double at_x, double at_y) const;
  bool overlaps(const Instance& other, double dx = 0, double dy = 0) const;
  /// Would it overlap another active instance of that type (or, for the ground type, terrain) if moved by
  /// this?
  bool meets(Type type, double dx = 0, double dy = 0) const;
  double distance_to(const Instance& other) const { return distance(position(), other.position()); }
  /// Between the two boxes; 0 when they overlap.
  double gap_to(const Instance& other) const { return gap(box(), other.box()); }

  /// Backs out of the ground if it is in it, and reflects the built-in motion if the next move would enter
  /// it.
  void bounce();
  /// The same, off every instance as well.
  void bounce_off_all();
  /// Moves at most `length` toward the target, turning aside for the ground and for every other instance.
  void step_around_toward(Point target, double length);

  /// Lets the World leave out its step and contacts once its frames go round exactly (see Rest), for a thing
  /// that makes this promise: they change nothing but its own position and motion, draw no random numbers,
  /// and depend on nothing but those, the ground, and instances of the types it watches that come within
  /// `gap` of its box; and when one of those makes a difference to its step, it says unsettle().
  void rest_when_still(double gap);
  /// This frame depended on more than the ground, so it is no frame of a round; wakes it if it rests.
  void unsettle();
  bool resting() const;

 protected:
  /// Only for World::bookmark().
  Instance(const Instance&) = default;

 private:
  friend class World;
  friend class Fences;

  enum class Life : std::uint8_t { Active, Inactive, Destroyed, Turned };

  /// The last box worked out, and all that it depends on.
  struct Boxed {
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = 0;
    double scale_x = 0;
    double scale_y = 0;
    Sprite sprite = kNoSprite;
    Sprite mask = kNoSprite;
    Box box;
  };

  template <class Blocked>
  void reflect(Blocked blocked);
  /// The entry of `watched_` that handles a partner of this type, or kNoType.
  Type entry_for(Type partner) const;
  void count_down_alarms();
  void fire_alarms();
  void apply_motion();
  void animate();

  World* world_ = nullptr;
  InstanceId id_ = InstanceId::None;
  /// Unlike the id and the address, never the same for two instances of a World, even after return_to().
  std::uint64_t serial_ = 0;
  Type type_ = kNoType;
  Life life_ = Life::Active;
  std::uint16_t running_alarms_ = 0;
  std::uint16_t due_alarms_ = 0;
  std::array<int, kAlarms> alarms_{};
  Point previous_;
  int detour_side_ = 0;
  std::vector<Type> watched_;
  OwnEvents own_events_;
  int contact_rank_ = 0;  ///< Its type's.
  Resting rest_;
  mutable Boxed boxed_;
};

}  // namespace engine
