#pragma once

#include <deque>
#include <vector>

#include "bot/leap.h"

namespace velthorn::bot {

/// A leap that leads from one spot to another.
struct Way {
  int to;
  int cost;  ///< In frames, with a surcharge for whatever is best avoided.
  Leap leap;
  bool plain_walk;
  bool fair;
  bool harmful;
  bool crumbles;
};

/// A place to be between two leaps: the middle of a cell's floor, a whole moving platform, or a spring's top.
struct Spot {
  enum class Kind { Floor, Mover, Spring };

  Kind kind;
  Stance stance;
  bool present = true;
  std::optional<std::vector<Way>> ways = {};
  Box flown = {};  ///< All that its ways depend on.
};

/// Every spot of a room and the ways between them, which are worked out when first asked for. A spot keeps
/// its number when the room changes.
class Ways {
 public:
  explicit Ways(const Game& game);
  void update(const Game& game);

  Chart& chart() { return chart_; }
  const Chart& chart() const { return chart_; }
  int size() const { return static_cast<int>(spots_.size()); }
  const Spot& spot(int number) const { return spots_[number]; }
  /// The floor spots in a column of cells.
  std::span<const int> in_column(int column) const;
  /// kNone in mid-air.
  int locate(const Motion& motion) const;
  /// Good until the next update.
  const std::vector<Way>& from(int spot);
  /// Makes a way dearer that has not worked in the game.
  void distrust(int from, int to);

 private:
  class Explorer;

  void scan(const Box& area);
  int add(Spot::Kind kind, const Stance& stance);

  Chart chart_;
  std::deque<Spot> spots_;  ///< The movers come first, in the chart's order.
  std::vector<std::vector<int>> columns_;
  std::vector<int> springs_;
};

}  // namespace velthorn::bot
