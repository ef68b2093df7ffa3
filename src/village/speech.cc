/*
 * Reads texts from the assets and types out conversations: start_line picks a line, repeated calls
 * of reveal lengthen its visible part, and draw_line shows that part in a box.
 */
#include "village/speech.h"

namespace velthorn {

std::string read_text(const Assets& assets, std::string_view name) {
  return assets.files().read("text/" + std::string(name)).value_or("");
}

std::vector<std::string> read_conversation(const Assets& assets, std::string_view name) {
  DataFile file(assets.files(), "text/dialogue.toml");
  std::vector<std::string> lines;
  for (const Value& line : file.list(file.require(file.root(), name))) lines.push_back(file.text(line));
  return lines;
}

std::string_view typed(std::string_view text, double characters) {
  // The epsilon lets a sum of rates that lands just below a whole number count as that number;
  // substr stops at the text's end.
  return text.substr(0, floor_to_int(characters + kEpsilon));
}

void Speech::start_line(int number) {
  talk_ = number;
  spd_ = 0;
  out_ = {};
}

void Speech::reveal(double rate) {
  if (!on_a_line()) return;
  // Taken before the count grows: at a rate of 0.5 the first two calls show nothing, the third one
  // character.
  out_ = typed(lines_[talk_ - 1], spd_);
  spd_ += rate;
}

void Speech::draw_line(Canvas& canvas, Sprite box, double box_y, Point text_at, Color color) const {
  if (!on_a_line()) return;
  const bool blank = lines_[talk_ - 1].empty();
  canvas.sprite(box, on_even_line() || blank ? 0 : 1, 0, box_y, kGuiScale);
  canvas.text(out_, text_at.x, text_at.y, {.font = Font::Font_Chat, .color = color, .align = Align::Centre});
}

}  // namespace velthorn
