#include <emscripten/bind.h>

#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/arena.h"
#include "app/likely_pages.h"
#include "platform/web/browser.h"
#include "platform/web/mesh.h"

// A browser owns the loop, so in place of a main() the page gets an object to drive.

namespace velthorn {
namespace {

using platform::Js;

class WebGame {
 public:
  /// Look at error() before using it.
  WebGame(const Js& bundle, const Js& saves, const Js& speaker, const Js& outside)
      : files_(bundle), content_(files_), store_(saves), speaker_(speaker), outside_(outside) {}

  std::string error() { return application_ ? game().error() : content_.error(); }

  /// Each page's path, its density and the size that its sheet states, which the file must have.
  Js pages() const {
    Js pages = Js::array();
    for (const engine::Page& page : content_.assets.pages()) {
      Js info = Js::object();
      info.set("path", page.path);
      info.set("width", page.width);
      info.set("height", page.height);
      info.set("density", page.density);
      pages.call<void>("push", info);
    }
    return pages;
  }

  /// Starts afresh from the start-up room, with the page's notices that came before it.
  void launch(unsigned seed) {
    application_.emplace(content_, Host{store_, speaker_, outside_}, seed);
    for (const std::string& text : std::exchange(early_notices_, {})) notify(text);
  }
  /// A line from the page for the player, shown as the game's own notices are, where each screen has room.
  void notify(const std::string& text) {
    if (!application_) return early_notices_.push_back(text);
    game().services.device.show_message(text);
  }
  /// The texts of the notices, those on the screen and those waiting their turn, oldest first.
  Js notices() const {
    Js texts = Js::array();
    if (application_) {
      for (const LocalDevice::Notice& notice : application_->device().notices())
        texts.call<void>("push", notice.text);
    }
    return texts;
  }
  void step() { application_->run_frame(); }
  bool ended() { return game().ended(); }
  std::string room() { return std::string(name_of(game().room())); }
  bool in_stage() { return game().stage() != nullptr; }

  Js mesh() {
    mesh_.assign(application_->draw_list());
    return mesh_.views();
  }

  Js likely() {
    Js pages = Js::array();
    for (const int page : likely_pages(game())) pages.call<void>("push", page);
    return pages;
  }

  void key_down(std::uint8_t code) { game().input().key_down(static_cast<Key>(code)); }
  void key_up(std::uint8_t code) { game().input().key_up(static_cast<Key>(code)); }
  void touch(int finger, double x, double y) { game().input().touch(finger, {x, y}); }
  void lift(int finger) { game().input().lift(finger); }
  void release_all() { game().input().release_all(); }

  /// Enters a room at once, as a door would; false for a name that is none. For tests and the console.
  bool visit(const std::string& room_name) {
    const auto room = engine::find_name<Room>(catalogue().rooms, room_name);
    if (room) velthorn::visit(game(), *room);
    return room.has_value();
  }

  /// The middle of an active instance, in the room and on the screen, or null. For tests and the console.
  Js find(const std::string& type_name) {
    const auto type = engine::find_name<Type>(catalogue().types, type_name);
    const Instance* instance = type ? game().find(*type) : nullptr;
    if (!instance) return Js::null();
    const Point middle = instance->box().centre();
    const Point on_screen = game().view().on_screen(middle);
    Js found = Js::object();
    found.set("x", middle.x);
    found.set("y", middle.y);
    found.set("screenX", on_screen.x);
    found.set("screenY", on_screen.y);
    return found;
  }

 private:
  Game& game() { return application_->game(); }

  platform::BundledAssets files_;
  Content content_;
  platform::BrowserStore store_;
  platform::BrowserSpeaker speaker_;
  platform::BrowserOutside outside_;
  platform::Mesh mesh_;
  std::optional<Application> application_;
  std::vector<std::string> early_notices_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(velthorn) {
  emscripten::class_<WebGame>("Game")
      .constructor<Js, Js, Js, Js>()
      .function("error", &WebGame::error)
      .function("pages", &WebGame::pages)
      .function("launch", &WebGame::launch)
      .function("notify", &WebGame::notify)
      .function("notices", &WebGame::notices)
      .function("step", &WebGame::step)
      .function("ended", &WebGame::ended)
      .function("room", &WebGame::room)
      .function("inStage", &WebGame::in_stage)
      .function("mesh", &WebGame::mesh)
      .function("likelyPages", &WebGame::likely)
      .function("keyDown", &WebGame::key_down)
      .function("keyUp", &WebGame::key_up)
      .function("touch", &WebGame::touch)
      .function("lift", &WebGame::lift)
      .function("releaseAll", &WebGame::release_all)
      .function("visit", &WebGame::visit)
      .function("find", &WebGame::find);
}

}  // namespace velthorn
