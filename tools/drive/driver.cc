/*
 * Carries out a script one line at a time against a running game. run() looks up the first word in
 * a table of handlers, and the handler reads its arguments through Words. Handlers read everything
 * first and act only if done() agrees, so a badly written line leaves the game as it was. Input
 * commands merely change the input between frames, while `step` runs frames through the callback.
 * Pictures are made from draw lists, which save() renders and writes as PNG.
 */
#include "drive/driver.h"

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "app/arena.h"
#include "drive/state_json.h"
#include "engine/canvas.h"
#include "engine/data.h"

namespace velthorn {
namespace {

constexpr Size kShotSize{1600, 960};
constexpr double kWidestMap = 16000;
constexpr double kFarthest = 1e6;

/// Every instance that has a place in the room, also those that view culling hides.
DrawList draw_whole_room(Game& game) {
  std::vector<Instance*> instances = game.all_active_or_not();
  std::erase_if(instances, [](const Instance* i) {
    // An invisible instance outside the view is taken to be merely culled and is drawn. One that
    // is invisible within the view is really hidden and stays out. Cameras are left out here
    // because their painting is handled separately below.
    const bool culled = !i->visible && !i->world().view().sees(i->position(), 0);
    return !i->active() || (!i->visible && !culled) || in_run(i->type(), Type::Camera, Type::Camera_Act_3) ||
           i->type() == Type::Fade_screen;
  });
  // Greater depth is painted first and so lies behind. The stable sort keeps instances of equal
  // depth in their order.
  std::stable_sort(instances.begin(), instances.end(),
                   [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
  DrawList list;
  Canvas canvas(game.assets(), list);
  // Of all that a camera paints only the first picture, the sky, means anything at this size.
  canvas.show(game.view().area());
  for (const Act& act : acts()) {
    if (Instance* camera = game.find(act.camera)) camera->draw(canvas);
  }
  // The minimum keeps an empty list empty, where a plain resize to 1 would add a blank entry.
  list.resize(std::min<std::size_t>(list.size(), 1));
  canvas.set_layer_size(game.room_size());
  for (Instance* instance : instances) instance->draw(canvas);
  return list;
}

}  // namespace

/// The arguments of one command. A read that fails returns something harmless; ask done() before acting.
class Driver::Words {
 public:
  // A '#' starts a comment, even in the middle of a word. Without one, find() gives npos and the
  // whole line is kept.
  explicit Words(const std::string& line) : stream_(line.substr(0, line.find('#'))) {}

  std::string next() {
    std::string word;
    stream_ >> word;
    return word;
  }

  std::string word(const std::string& what) {
    std::string read = next();
    if (read.empty()) fail("expected " + what);
    return read;
  }

  // The whole word has to be a number within the bounds, so "12x" fails, and so does "nan", which
  // compares false with both. An empty word parses as 0 here, but word() has already noted the
  // problem.
  double number(const std::string& what, double low = -kFarthest, double high = kFarthest) {
    const std::string read = word(what);
    char* end = nullptr;
    const double value = std::strtod(read.c_str(), &end);
    if (*end == '\0' && value >= low && value <= high) return value;
    fail("'" + read + "' is not " + what);
    return low;
  }

  // The bounds are checked on the double before the cast, so the cast cannot overflow as long as
  // they fit an int. 2.5 is refused, not rounded.
  int integer(const std::string& what, int low, int high) {
    const double value = number(what, low, high);
    if (value != std::floor(value)) fail("expected " + what);
    return static_cast<int>(value);
  }

  // Braces guarantee evaluation from left to right, so x is read before y. Arguments of an
  // ordinary function call would give no such order.
  Point point() { return {number("an x"), number("a y")}; }
  Key key() { return static_cast<Key>(integer("a key code", 0, Input::kKeyCount - 1)); }
  int finger() { return integer("a finger number", 0, INT32_MAX); }

  template <class Id>
  Id name(std::span<const std::string_view> names, const std::string& what) {
    const std::string read = word("a " + what);
    const auto id = find_name<Id>(names, read);
    if (!id) fail("unknown " + what + " '" + read + "'");
    return id.value_or(Id{});
  }

  /// All that is left of the line, its blanks between words as they were.
  std::string rest(const std::string& what) {
    // Takes the blanks in front away first, so that the text starts at its first word.
    std::string read;
    std::getline(stream_ >> std::ws, read);
    while (!read.empty() && read.back() == ' ') read.pop_back();
    if (read.empty()) fail("expected " + what);
    return read;
  }

  /// True when every argument was good and none is left over.
  bool done() {
    if (const std::string extra = next(); !extra.empty()) fail("unexpected '" + extra + "'");
    return problem_.empty();
  }

  // Only the first problem is kept, since later ones may just follow from the fallback value that
  // a failed read returned.
  void fail(const std::string& problem) {
    if (problem_.empty()) problem_ = problem;
  }
  const std::string& problem() const { return problem_; }

 private:
  std::istringstream stream_;
  std::string problem_;
};

Driver::Driver(Application& application, const std::string& assets_dir, std::ostream& out,
               std::function<bool()> run_frame)
    : application_(application),
      game_(application.game()),
      rasteriser_(game_.assets(), assets_dir),
      out_(out),
      run_frame_(std::move(run_frame)) {}

// A blank line or one with only a comment has no first word and counts as carried out.
std::string Driver::run(const std::string& line) {
  static constexpr std::pair<std::string_view, void (Driver::*)(Words&)> kCommands[] = {
      {"step", &Driver::step},   {"hold", &Driver::hold},     {"release", &Driver::release},
      {"press", &Driver::press}, {"touch", &Driver::touch},   {"lift", &Driver::lift},
      {"room", &Driver::room},   {"arena", &Driver::arena},   {"spawn", &Driver::spawn},
      {"warp", &Driver::warp},   {"shot", &Driver::shot},     {"map", &Driver::map},
      {"state", &Driver::state}, {"notice", &Driver::notice},
  };
  Words words(line);
  const std::string name = words.next();
  if (name.empty()) return {};
  for (const auto& [known, command] : kCommands) {
    if (known != name) continue;
    (this->*command)(words);
    // A problem may quote the line, which may hold anything.
    return printable(words.problem());
  }
  return printable("unknown command '" + name + "'");
}

void Driver::step(Words& words) {
  // Zero frames are allowed and do nothing. Stopping early, because the game ended or the callback
  // said false, is not reported as a problem.
  int frames = words.integer("a number of frames", 0, INT32_MAX);
  if (!words.done()) return;
  while (frames > 0 && !game_.ended() && run_frame_()) --frames;
}

void Driver::hold(Words& words) {
  if (const Key key = words.key(); words.done()) game_.input().key_down(key);
}

void Driver::release(Words& words) {
  if (const Key key = words.key(); words.done()) game_.input().key_up(key);
}

// Key down and key up both come before the next frame; use `hold` and `release` for a key that
// stays down over several.
void Driver::press(Words& words) {
  const Key key = words.key();
  if (!words.done()) return;
  game_.input().key_down(key);
  game_.input().key_up(key);
}

void Driver::touch(Words& words) {
  const int finger = words.finger();
  if (const Point at = words.point(); words.done()) game_.input().touch(finger, at);
}

void Driver::lift(Words& words) {
  if (const int finger = words.finger(); words.done()) game_.input().lift(finger);
}

void Driver::room(Words& words) {
  if (const auto room = words.name<Room>(catalogue().rooms, "room"); words.done()) visit(game_, room);
}

void Driver::arena(Words& words) {
  // After an unknown name this looks up a default Room. Whatever comes of that, the complaint
  // about the name is the one reported.
  const Stage* stage = stage_in(words.name<Room>(catalogue().rooms, "room"));
  if (!stage) return words.fail("only a stage room has an arena");
  if (words.done()) visit(game_, stage->room, arena_plan(game_, *stage));
}

void Driver::spawn(Words& words) {
  const auto type = words.name<Type>(catalogue().types, "type");
  if (const Point at = words.point(); words.done()) game_.create(type, at.x, at.y);
}

void Driver::warp(Words& words) {
  const Point to = words.point();
  if (!words.done()) return;
  // Inactive instances are searched too, and the first hero found is the one moved.
  for (Instance* instance : game_.all_active_or_not()) {
    if (instance->type() == Type::Player) return instance->move_to(to);
  }
  words.fail("there is no hero in this room");
}

void Driver::shot(Words& words) {
  const std::string path = words.word("a file name");
  if (!words.done()) return;
  // A room that has not been drawn yet would leave no picture of itself in the draw list.
  if (!game_.room_drawn()) game_.draw();
  save(words, application_.draw_list(), kShotSize, path);
}

void Driver::map(Words& words) {
  const std::string path = words.word("a file name");
  if (!words.done()) return;
  const auto [width, height] = game_.room_size();
  // Shrinks the longer side to 16000 and never enlarges: a room of 32000 by 4000 gives scale 0.5
  // and a picture of 16000 by 2000.
  const double scale = std::min(1.0, kWidestMap / std::max(width, height));
  save(words, draw_whole_room(game_), {width * scale, height * scale}, path);
}

// Failures here come after the arguments were accepted, so they are passed on through words.fail()
// to become the result of run().
void Driver::save(Words& words, const DrawList& list, Size size, const std::string& path) {
  const auto image = rasteriser_.render(list, pixel(size.width), pixel(size.height));
  if (!image) return words.fail(rasteriser_.error());
  if (!platform::save_png(*image, path)) words.fail("cannot write " + path);
}

void Driver::notice(Words& words) {
  // The text runs to the end of the line, so done() can only fail here if it was empty.
  if (const std::string text = words.rest("a text"); words.done()) game_.services.device.show_message(text);
}

void Driver::state(Words& words) {
  // std::endl also flushes, so a program reading the output gets the state before it sends its
  // next command.
  if (words.done()) out_ << state_json(application_) << std::endl;
}

}  // namespace velthorn
