/*
 * Turns events that arrive at any time into one steady picture per frame. Key and touch events
 * only gather in keyboard_, struck_ and fingers_, until begin_frame() works out from them what is
 * held and pressed.
 */
#include "engine/input.h"

namespace engine {

void Input::key_down(Key key) {
  // A key that repeats while down is not struck again.
  if (!keyboard_[index_of(key)]) struck_.set(index_of(key));
  keyboard_.set(index_of(key));
}

void Input::touch(int finger, Point at) {
  if (Finger* down = find(finger)) {
    down->at = at;
    down->moved = true;
  } else {
    fingers_.push_back({.id = finger, .start = at, .at = at});
  }
}

void Input::lift(int finger) {
  if (Finger* down = find(finger)) down->lifted = true;
}

void Input::release_all() {
  keyboard_.reset();
  struck_.reset();
  fingers_.clear();
}

void Input::begin_frame() {
  held_ = keyboard_ | struck_;
  pressed_ = struck_;
  struck_.reset();
  taps_.clear();
  lifts_.clear();
  for (Finger& finger : fingers_) {
    if (finger.fresh) taps_.push_back(finger.start);
    if (finger.lifted) lifts_.push_back(finger.at);
    // A finger lifted after an earlier frame holds nothing now, but one that came and went between
    // frames still counts once.
    if (finger.lifted && !finger.fresh) continue;

    const Keys under = keys_at(finger.fresh ? finger.start : finger.at);
    // A rectangle that appears under a resting finger is held, but was not pressed.
    if (finger.fresh || finger.moved) pressed_ |= under & ~finger.keys;
    held_ |= under;
    finger.keys = under;
    // A new finger is judged where it started; a move made since then waits for the next frame.
    finger.moved = finger.fresh && finger.moved;
    finger.fresh = false;
  }
  std::erase_if(fingers_, [](const Finger& finger) { return finger.lifted; });
}

void Input::add_touch_key(Key key, const Rect& area) {
  const auto same = [&](const TouchKey& known) { return known.key == key && known.area == area; };
  if (std::none_of(touch_keys_.begin(), touch_keys_.end(), same)) touch_keys_.push_back({key, area});
}

Input::Keys Input::keys_at(Point at) const {
  Keys keys;
  for (const TouchKey& touch_key : touch_keys_) {
    if (touch_key.area.contains(at)) keys.set(index_of(touch_key.key));
  }
  return keys;
}

// Lifted fingers are passed over, so an id used again before begin_frame() starts a new touch.
Input::Finger* Input::find(int finger) {
  for (Finger& known : fingers_) {
    if (known.id == finger && !known.lifted) return &known;
  }
  return nullptr;
}

}  // namespace engine
