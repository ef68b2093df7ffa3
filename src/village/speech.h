#pragma once

#include <string>
#include <vector>

#include "common/object.h"

namespace velthorn {

/// A file of assets/text/.
std::string read_text(const Assets& assets, std::string_view name);
/// The lines of one conversation in assets/text/dialogue.toml.
std::vector<std::string> read_conversation(const Assets& assets, std::string_view name);

/// The whole characters of `text` that a typewriter has got to.
std::string_view typed(std::string_view text, double characters);

/// A conversation whose lines are typed out one at a time.
class Speech : public Object {
 protected:
  /// Counted from 1.
  int talk() const { return talk_; }
  bool on_a_line() const { return talk_ <= std::ssize(lines_); }
  bool on_even_line() const { return talk_ % 2 == 0; }

  void load(std::string_view conversation) { lines_ = read_conversation(world().assets(), conversation); }
  void start_line(int number);
  void reveal(double rate);
  /// Frame 0 of a box shows who speaks the even lines, frame 1 who speaks the odd ones.
  void draw_line(Canvas& canvas, Sprite box, double box_y, Point text_at, Color color) const;

 private:
  std::vector<std::string> lines_;
  int talk_ = 1;
  double spd_ = 0;
  std::string_view out_;
};

}  // namespace velthorn
