/*
 * Records the frames of a thing that may rest, notices when they repeat, and then replays them. An
 * awake frame passes through begin_frame, end_step, begin_contacts and end_contacts in that order,
 * and only one that completes them undisturbed can join a round. A resting frame is checked and
 * replayed in two halves, step and contacts. Fences sorts the resting things into squares, so that
 * another instance disturbs just those whose boxes it overlaps and whose watched types include its
 * kind.
 */
#include "engine/rest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/instance.h"
#include "engine/world.h"

namespace engine {

Rest::Motion Rest::motion_of(const Instance& instance) {
  return {instance.x, instance.y, instance.vx, instance.vy};
}

// The previous position counts too, since a bounce may set the thing back there.
bool Rest::fits(const Instance& instance, const Shape& shape) {
  return same(instance.previous().x, shape.previous.x) && same(instance.previous().y, shape.previous.y) &&
         same(instance.gravity, shape.gravity) && same(instance.friction, shape.friction) &&
         same(instance.scale_x, shape.scale_x) && same(instance.scale_y, shape.scale_y) &&
         instance.sprite == shape.sprite && instance.mask == shape.mask &&
         instance.collidable == shape.collidable;
}

/// Only what its step and contacts change; the rest is the same all round.
void Rest::put(Instance& instance, const Motion& motion) {
  instance.x = motion.x;
  instance.y = motion.y;
  instance.vx = motion.vx;
  instance.vy = motion.vy;
}

// Forgets the whole frames as well, so a new round must be built from frames recorded after this.
// The sleep number stays until the next rest.
void Rest::wake() {
  length_ = 0;
  disturbed_ = false;
  whole_ = 0;
  wholes_before_ = 0;
  stage_ = Stage::None;
  stepped_ = false;
}

bool Rest::fits_step(const Instance& instance) const {
  const Frame& frame = in_round(phase_);
  return !stepped_ && same(motion_of(instance), frame.start) && fits(instance, frame.shape);
}

void Rest::replay_step(Instance& instance) {
  put(instance, in_round(phase_).stepped);
  stepped_ = true;
}

bool Rest::fits_contacts(const Instance& instance) const {
  const Frame& frame = in_round(phase_);
  // The built-in motion between the two halves must have led exactly where it did when recorded.
  return stepped_ && same(motion_of(instance), frame.moved) && fits(instance, frame.shape);
}

void Rest::replay_contacts(Instance& instance) {
  put(instance, in_round(phase_).touched);
  phase_ = (phase_ + 1) % length_;
  stepped_ = false;
}

bool Rest::begin_frame(const Instance& instance) {
  const Motion now = motion_of(instance);
  // Mostly it is still on its way, and no frame began where it stands. A round in which it moves sideways
  // every frame would be missed, which costs only time.
  const int longest = whole_ > 0 && same(back(0).start.x, now.x) ? whole_ : 0;
  // Shortest round first. The frame at back(length - 1) began `length` frames ago; if this one
  // begins alike, for length 2 the frames back(1) and back(0) are the round.
  for (int length = 1; length <= longest; ++length) {
    const Frame& first = back(length - 1);
    if (same(first.start, now) && fits(instance, first.shape)) {
      rest_in(instance, length);
      return true;
    }
  }
  latest_ = (latest_ + 1) % kLongestRound;
  Frame& frame = back(0);
  frame.shape = {instance.previous(), instance.gravity, instance.friction, instance.scale_x,
                 instance.scale_y,    instance.sprite,  instance.mask,     instance.collidable};
  frame.start = now;
  frame.searching = false;
  stage_ = Stage::Started;
  clean_ = true;
  // Until it is seen whole, this frame breaks the run of whole ones.
  wholes_before_ = std::exchange(whole_, 0);
  return false;
}

void Rest::rest_in(const Instance& instance, int length) {
  // The slots wrap round: with the latest in slot 1 and length 3, the round begins in slot 7 and
  // goes on through 0 and 1.
  first_ = (latest_ + kLongestRound - (length - 1)) % kLongestRound;
  length_ = length;
  phase_ = 0;
  stepped_ = false;
  stage_ = Stage::None;
  const auto box_at = [&instance](const Motion& motion) { return instance.box_at(motion.x, motion.y); };
  reach_ = box_at(in_round(0).start);
  bool searching = false;
  for (int phase = 0; phase < length; ++phase) {
    const Frame& frame = in_round(phase);
    for (const Motion* motion : {&frame.start, &frame.stepped, &frame.moved, &frame.touched}) {
      reach_ = spanning(reach_, box_at(*motion));
    }
    // The first frame that searched replaces the box left from an earlier rest; later ones widen
    // it.
    if (frame.searching) searched_ = searching ? spanning(searched_, frame.searched) : frame.searched;
    searching = searching || frame.searching;
  }
  if (!searching) searched_ = reach_;
  // A gap of 2.5 grows the box by 4 pixels.
  near_ = reach_.grown(static_cast<int>(std::ceil(gap_)) + 1);
  disturbed_ = false;
  // Fences made for an earlier rest carry the old number and no longer count.
  ++sleep_;
}

void Rest::end_step(const Instance& instance) {
  // A call out of order drops the frame, so end_contacts will not count it as whole.
  if (stage_ != Stage::Started) return drop_frame();
  back(0).stepped = motion_of(instance);
  stage_ = Stage::Stepped;
}

void Rest::begin_contacts(const Instance& instance) {
  if (stage_ != Stage::Stepped) return drop_frame();
  back(0).moved = motion_of(instance);
  stage_ = Stage::Contacting;
}

void Rest::end_contacts(const Instance& instance) {
  if (stage_ != Stage::Contacting) return drop_frame();
  back(0).touched = motion_of(instance);
  stage_ = Stage::None;
  // Capped at 8, as many frames as are stored. After an unclean frame the count stays 0 and the
  // run starts again.
  if (clean_) whole_ = std::min(wholes_before_ + 1, kLongestRound);
}

void Rest::unsettle() {
  clean_ = false;
  if (resting()) wake();
}

void Fences::build(const std::vector<std::unique_ptr<Instance>>& instances, Size room) {
  // Must come before the resize, which may shrink the list and leave these indices outside it.
  for (const std::size_t square : used_) squares_[square].clear();
  used_.clear();
  kinds_.clear();
  watched_.clear();
  columns_ = static_cast<int>(room.width) / kSquareSide + 1;
  rows_ = static_cast<int>(room.height) / kSquareSide + 1;
  // Row rows_ is one past the last, so this index is the number of squares. A room 1000 wide has
  // 1000 / 128 + 1 = 8 columns.
  squares_.resize(square_at(0, rows_));
  built_with_ = 0;
  added_ = 0;
  for (const auto& instance : instances) {
    Rest* rest = instance->rest_.get();
    if (rest != nullptr && rest->resting() && instance->alive()) add(*rest, *instance);
  }
  built_with_ = std::exchange(added_, 0);
}

bool Fences::add(Rest& rest, const Instance& instance) {
  // One box covers both tests of look_at, which then tells near from searched.
  const Box around = spanning(rest.near(), rest.searched());
  for (int row = row_of(around.top); row <= row_of(around.bottom); ++row) {
    for (int column = column_of(around.left); column <= column_of(around.right); ++column) {
      const std::size_t square = square_at(column, row);
      if (squares_[square].empty()) used_.push_back(square);
      squares_[square].push_back({&rest, &instance, rest.sleep(), around});
    }
  }
  for (const Type kind : instance.watched_) {
    if (watch(kind)) continue;
    kinds_.push_back(kind);
    if (watched_.size() <= index_of(kind)) watched_.resize(index_of(kind) + 1);
    watched_[index_of(kind)] = true;
  }
  // The fence is added even when this is false. After a build with 100, the 165th addition is the
  // first to return false.
  return ++added_ <= built_with_ + 64;
}

void Fences::look_at(const Instance& other, Type kind, bool ground) const {
  const Box box = other.box();
  // Places outside the room are clamped to the edge squares here as in add(), so they still find
  // each other. Meeting a fence in several squares does no harm, since disturb() only sets a flag.
  for (int row = row_of(box.top); row <= row_of(box.bottom); ++row) {
    for (int column = column_of(box.left); column <= column_of(box.right); ++column) {
      for (const Fence& fence : squares_[square_at(column, row)]) {
        if (fence.instance == &other || !box.overlaps(fence.around)) continue;
        if (!fence.rest->resting() || fence.rest->sleep() != fence.sleep) continue;
        if (!box.overlaps(ground ? fence.rest->searched() : fence.rest->near())) continue;
        const auto& watched = fence.instance->watched_;
        if (std::find(watched.begin(), watched.end(), kind) != watched.end()) fence.rest->disturb();
      }
    }
  }
}

Resting::Resting(const Resting& other) {
  if (other.rest_) allow(other.rest_->gap());
}

// Defined here because unique_ptr needs the complete Rest to delete it, and the header only
// declares that class.
Resting::~Resting() = default;

void Resting::allow(double gap) { rest_ = std::make_unique<Rest>(gap); }

void Instance::rest_when_still(double gap) {
  rest_.allow(gap);
  own_events_.step = false;
  // The fences may know the Rest that it had.
  if (world_ != nullptr) world_->fences_stale_ = true;
}

void Instance::unsettle() {
  if (Rest* rest = rest_.get()) rest->unsettle();
}

bool Instance::resting() const { return rest_.get() != nullptr && rest_.get()->resting(); }

}  // namespace engine
