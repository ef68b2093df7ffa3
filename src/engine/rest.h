#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/ids.h"

namespace engine {

class Instance;

/// The smallest box that holds both.
inline Box spanning(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

/// A thing lying on the ground goes round the same few frames for ever: it sinks into the floor, is set back
/// and bounces, until its frames repeat exactly. Once they do, the World leaves out its step and its contacts
/// and puts it where they would have put it, for as long as nothing that they depend on changes: its own
/// position, motion and shape at each point of the frame, the ground where it searched, and the instances
/// that it watches, none of which may come within its gap. Anything else wakes it before it misses a frame.
class Rest {
 public:
  /// The longest round of frames that is noticed.
  static constexpr int kLongestRound = 8;

  explicit Rest(double gap) : gap_(gap) {}

  double gap() const { return gap_; }
  bool resting() const { return length_ > 0; }
  void wake();

  // While it rests.
  /// Whether its step may be left out: it stands as its round says.
  bool fits_step(const Instance& instance) const;
  void replay_step(Instance& instance);
  bool fits_contacts(const Instance& instance) const;
  void replay_contacts(Instance& instance);
  /// All the places it stands in through its round, grown by its gap.
  const Box& near() const { return near_; }
  /// All that it searched of the ground through its round.
  const Box& searched() const { return searched_; }
  /// Something that its round depends on may have changed, so it wakes at its next step or contacts.
  void disturb() { disturbed_ = true; }
  bool disturbed() const { return disturbed_; }
  /// Changes each time it begins to rest.
  std::uint32_t sleep() const { return sleep_; }

  // While it is awake, each frame.
  /// At its step. True once the frames since the last that began as this one make a round, which it now
  /// rests in, still to be found undisturbed.
  bool begin_frame(const Instance& instance);
  void end_step(const Instance& instance);
  void begin_contacts(const Instance& instance);
  void end_contacts(const Instance& instance);
  /// Its frame searched the ground there; `found` an instance of it, which the round cannot take for granted.
  void searched(const Box& box, bool found) {
    if (found) clean_ = false;
    if (stage_ != Stage::Started && stage_ != Stage::Contacting) return;
    Frame& frame = back(0);
    frame.searched = frame.searching ? spanning(frame.searched, box) : box;
    frame.searching = true;
  }
  /// Its frame met something besides the ground, or it was told so.
  void unsettle();

 private:
  /// What its step and contacts change.
  struct Motion {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
  };

  /// What its box and its motion follow from besides, which stay the same through a frame of a round.
  struct Shape {
    Point previous;
    double gravity = 0;
    double friction = 0;
    double scale_x = 0;
    double scale_y = 0;
    Sprite sprite = kNoSprite;
    Sprite mask = kNoSprite;
    bool collidable = false;
  };

  /// One frame as it went.
  struct Frame {
    Shape shape;
    Motion start;
    Motion stepped;
    Motion moved;  ///< At its contacts, after the built-in motion.
    Motion touched;
    Box searched;
    bool searching = false;  ///< `searched` holds something.
  };

  enum class Stage : std::uint8_t { None, Started, Stepped, Contacting };

  /// Bit for bit, since a zero's sign or a NaN changes what follows.
  static bool same(double a, double b) { return bits_of(a) == bits_of(b); }
  static bool same(const Motion& a, const Motion& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.vx, b.vx) && same(a.vy, b.vy);
  }
  static Motion motion_of(const Instance& instance);
  static bool fits(const Instance& instance, const Shape& shape);
  static void put(Instance& instance, const Motion& motion);

  /// The frame that many before the latest.
  Frame& back(int frames) { return frames_[(latest_ + kLongestRound - frames) % kLongestRound]; }
  const Frame& in_round(int phase) const { return frames_[(first_ + phase) % kLongestRound]; }
  void rest_in(const Instance& instance, int length);
  /// This frame is not seen whole, so no round takes it in.
  void drop_frame() { stage_ = Stage::None; }

  double gap_;
  std::array<Frame, kLongestRound> frames_{};
  int latest_ = 0;
  /// The latest frames that were seen whole, from start to end with nothing but the ground met.
  int whole_ = 0;
  int wholes_before_ = 0;  ///< Those before the frame under way.
  Stage stage_ = Stage::None;
  bool clean_ = false;  ///< This frame has met nothing but the ground so far.

  int first_ = 0;   ///< Where its round begins among the frames.
  int length_ = 0;  ///< Of its round; 0 while it is awake.
  int phase_ = 0;
  bool stepped_ = false;  ///< This frame's step was left out.
  Box reach_;
  Box near_;
  Box searched_;
  bool disturbed_ = false;
  std::uint32_t sleep_ = 0;
};

/// Where those that rest lie, in squares of the room, so that whatever might disturb them is looked at once
/// for all of them rather than once by each.
class Fences {
 public:
  /// Of those among the instances that rest.
  void build(const std::vector<std::unique_ptr<Instance>>& instances, Size room);
  /// One that has begun to rest since. False once so many have been added that it had better be built again.
  bool add(Rest& rest, const Instance& instance);
  /// The types that they watch, each once.
  const std::vector<Type>& kinds() const { return kinds_; }
  bool watch(Type kind) const { return index_of(kind) < watched_.size() && watched_[index_of(kind)]; }
  /// Disturbs each that watches `kind` and that it comes near, or, for the ground, overlaps where it
  /// searched.
  void look_at(const Instance& other, Type kind, bool ground) const;

 private:
  static constexpr int kSquareSide = 128;

  struct Fence {
    Rest* rest;
    const Instance* instance;
    std::uint32_t sleep;  ///< Of its rest, which no longer counts once it has woken.
    Box around;           ///< Where it searched and where it is near.
  };

  int column_of(int x) const { return std::clamp(x / kSquareSide, 0, columns_ - 1); }
  int row_of(int y) const { return std::clamp(y / kSquareSide, 0, rows_ - 1); }
  std::size_t square_at(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::vector<Fence>> squares_;  ///< Row by row.
  std::vector<std::size_t> used_;            ///< The squares that hold any.
  std::vector<Type> kinds_;
  std::vector<bool> watched_;  ///< By type: among `kinds_`.
  int built_with_ = 0;         ///< Fences, at the last build.
  int added_ = 0;              ///< Since.
};

}  // namespace engine
