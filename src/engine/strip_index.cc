/*
 * Narrows a search for what is in a box to the instances filed near it. Both indexes file an
 * instance under each strip or square that its box reaches, and clamp positions beyond the room to
 * the outermost ones, so what is outside can still be found. StripIndex relies on its caller to
 * rebuild it, while MemberIndex compares its notes with the members and remakes itself when they
 * differ.
 */
#include "engine/strip_index.h"

#include <algorithm>

namespace engine {

void StripIndex::rebuild(const std::vector<Instance*>& instances, double room_width) {
  // Must precede the resize, as used_ holds indices into the old strips, some of which a narrower
  // room drops.
  for (const int strip : used_) strips_[strip].clear();
  used_.clear();
  strips_.resize(static_cast<std::size_t>(room_width) / kStripWidth + 1);
  for (Instance* instance : instances) {
    // A box from 100 to 120 is filed as 36 to 184, in strips 0 and 1, so it is still found after
    // moving 64 either way.
    const Box reach = instance->box().grown(kSlack);
    for (int strip = strip_of(reach.left); strip <= strip_of(reach.right); ++strip) {
      if (strips_[strip].empty()) used_.push_back(strip);
      strips_[strip].push_back(instance);
    }
  }
}

std::size_t MemberIndex::next_occupant(const std::vector<Instance*>& members, const Box& box,
                                       const Instance* except, std::pair<std::size_t, std::size_t> places,
                                       Size room, std::uint64_t moment) {
  settle(members, room, moment);
  // The first in their order, though another square may have found a later one already.
  const auto from = static_cast<std::uint32_t>(places.first);
  // Doubles as the upper limit: once place 7 is found, other squares are searched only below 7.
  // This needs the places in each square to rise.
  auto first = static_cast<std::uint32_t>(places.second);
  for (int row = row_of(box.top); row <= row_of(box.bottom); ++row) {
    for (int column = column_of(box.left); column <= column_of(box.right); ++column) {
      const auto& square = squares_[square_at(column, row)];
      for (auto place = std::lower_bound(square.begin(), square.end(), from);
           place != square.end() && *place < first; ++place) {
        if (occupies(*members[*place], box, except)) {
          first = *place;
          break;
        }
      }
    }
  }
  return first;
}

void MemberIndex::make_sure(const std::vector<Instance*>& members, Size room, std::uint64_t moment) {
  if (!current(members)) rebuild(members, room);
  // With moment 0 the next settle() checks again.
  checked_at_ = moment;
}

bool MemberIndex::any_near(const std::vector<Instance*>& members, const Box& box,
                           const Instance* except) const {
  for (int row = row_of(box.top); row <= row_of(box.bottom); ++row) {
    for (int column = column_of(box.left); column <= column_of(box.right); ++column) {
      for (const std::uint32_t place : squares_[square_at(column, row)]) {
        // Unlike occupies(), this does not ask for a mask.
        const Instance& member = *members[place];
        if (&member != except && member.active() && member.box().overlaps(box)) return true;
      }
    }
  }
  return false;
}

bool MemberIndex::current(const std::vector<Instance*>& members) const {
  return std::equal(members.begin(), members.end(), noted_.begin(), noted_.end(),
                    [](const Instance* member, const Noted& noted) { return note(*member) == noted; });
}

void MemberIndex::rebuild(const std::vector<Instance*>& members, Size room) {
  ++made_;
  noted_.clear();
  for (auto& square : squares_) square.clear();
  columns_ = static_cast<int>(room.width) / kSquareSide + 1;
  rows_ = static_cast<int>(room.height) / kSquareSide + 1;
  // Equals rows times columns, so both must be set before.
  squares_.resize(square_at(0, rows_));
  for (std::uint32_t place = 0; place < members.size(); ++place) {
    noted_.push_back(note(*members[place]));
    const Box reach = members[place]->box();
    for (int row = row_of(reach.top); row <= row_of(reach.bottom); ++row) {
      for (int column = column_of(reach.left); column <= column_of(reach.right); ++column) {
        // Places are added in rising order, which the binary search in next_occupant() needs.
        squares_[square_at(column, row)].push_back(place);
      }
    }
  }
}

// Goes strip by strip from the left, so with several occupants the result need not be the first in
// the order given to rebuild().
Instance* StripIndex::occupant(const Box& box, const Instance* except) const {
  for (int strip = strip_of(box.left); strip <= strip_of(box.right); ++strip) {
    for (Instance* instance : strips_[strip]) {
      if (occupies(*instance, box, except)) return instance;
    }
  }
  return nullptr;
}

}  // namespace engine
