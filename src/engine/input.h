#pragma once

#include <bitset>
#include <vector>

#include "engine/geometry.h"
#include "engine/ids.h"

namespace engine {

/// Gathers a host's key and touch events and presents them one frame at a time. Touches are in screen
/// coordinates. Whatever goes down and up again between two frames still counts for one.
class Input {
 public:
  static constexpr std::size_t kKeyCount = 256;

  // The host's side.
  void key_down(Key key);
  void key_up(Key key) { keyboard_.reset(index_of(key)); }
  /// A finger goes down, or moves if it is down already.
  void touch(int finger, Point at);
  void lift(int finger);
  /// Forgets every key and finger, without any release event.
  void release_all();

  // The game's side.
  void begin_frame();
  bool held(Key key) const { return held_[index_of(key)]; }
  bool pressed(Key key) const { return pressed_[index_of(key)]; }
  /// Whoever asks later in this frame finds the key not pressed.
  void swallow(Key key) { pressed_.reset(index_of(key)); }
  bool any_held() const { return held_.any(); }
  /// Where fingers went down, and where they were lifted, in this frame.
  const std::vector<Point>& taps() const { return taps_; }
  const std::vector<Point>& lifts() const { return lifts_; }

  /// Makes a rectangle of the screen hold a key until the room ends. Adding it again changes nothing.
  void add_touch_key(Key key, const Rect& area);
  void clear_touch_keys() { touch_keys_.clear(); }

 private:
  using Keys = std::bitset<kKeyCount>;

  struct TouchKey {
    Key key;
    Rect area;
  };

  struct Finger {
    int id = 0;
    Point start;
    Point at;
    bool fresh = true;
    bool moved = false;
    bool lifted = false;
    Keys keys;
  };

  Keys keys_at(Point at) const;
  Finger* find(int finger);

  Keys keyboard_;
  Keys struck_;
  Keys held_;
  Keys pressed_;
  std::vector<Finger> fingers_;
  std::vector<TouchKey> touch_keys_;
  std::vector<Point> taps_;
  std::vector<Point> lifts_;
};

}  // namespace engine
