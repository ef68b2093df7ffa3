#include "app/application.h"

#include <span>

#include "engine/canvas.h"

namespace velthorn {
namespace {

/// Unless a room says where it leaves room for them: along the top, under the bars of stamina and of a boss's
/// health, between the hero's hearts and bag and his purse and chest.
constexpr Rect kNoticesAtTheTop{150, 76, 500, 124};
/// Until the room has come this far out of black, its notices wait.
constexpr double kDarkestShown = 0.5;

/// What covers a room's screen for a while and leaves no room for notices, which wait.
constexpr Type kCovers[] = {Type::Loading_screen,
                            Type::Loading_screen_next,
                            Type::Loading_screen_previous,
                            Type::Loading_screen_Levels,
                            Type::Loading_screen_quit,
                            Type::Loading_Bridge,
                            Type::Exit_menu};

constexpr Type kConversations[] = {Type::Text_May, Type::Text_Blacksmith, Type::Text_Master};

/// Where the screens that lie over a stage or the village leave room: below the buttons of the pause menu
/// and of a defeat, below the board of a stage's results, and above a conversation's box.
constexpr Rect kBelowThePause{40, 400, 720, 78};
constexpr Rect kBelowTheDefeat{40, 372, 720, 106};
constexpr Rect kBelowTheResults{0, 421, 800, 59};
constexpr Rect kAboveTheConversation{150, 76, 500, 48};
/// The blacksmith's board leaves the strip below its advice and its word on the order of the wares, over the
/// board's lower edge, between its corners: room for two rows, right under the prices.
constexpr Rect kBelowTheSmithy{82, 430, 636, 50};
/// The boards of the ring shop and of the hero's bag fill the screen down to just below their cards. A notice
/// of one row stands on the floor below them; one of two rows reaches up over the cards' lower rims, though
/// not over their buttons.
constexpr LocalDevice::Place kBelowTheCards{{Rect{40, 439, 720, 41}, Rect{40, 433, 720, 47}}, 1};

bool any_of(const Game& game, std::span<const Type> types) {
  return std::any_of(types.begin(), types.end(), [&](Type type) { return game.exists(type); });
}

/// Where the screen over the room leaves room for notices, if one lies over it.
std::optional<LocalDevice::Place> over_the_room(const Game& game) {
  const LocalDevice::Place none{{}, 0};
  const Instance* fade = game.find(Type::Fade_screen);
  if (any_of(game, kCovers) || (fade && fade->alpha > kDarkestShown)) return none;
  if (game.exists(Type::Shop_exit_button)) return LocalDevice::Place{{kBelowTheSmithy}, 1};
  if (game.exists(Type::Magic_exit_button)) return kBelowTheCards;
  if (game.exists(Type::Player_lose)) return LocalDevice::Place{{kBelowTheDefeat}};
  if (game.globals.button_big_star) return LocalDevice::Place{{kBelowTheResults}};
  if (any_of(game, kConversations)) return LocalDevice::Place{{kAboveTheConversation}};
  // Else the pause menu or the bag stops the hero, and the bag stops the pause menu too.
  if (game.exists_active_or_not(Type::Player) && !game.exists(Type::Player)) {
    return game.exists(Type::Backspace) ? LocalDevice::Place{{kBelowThePause}} : kBelowTheCards;
  }
  return std::nullopt;
}

LocalDevice::Place notices_place(const Game& game) {
  if (const auto over = over_the_room(game)) return *over;
  const Value& settings = game.room_settings();
  LocalDevice::Place place{{kNoticesAtTheTop}};
  // Each area is its left, top, right and bottom on the screen.
  if (const Value* at = settings.find("notices")) {
    for (std::size_t i = 0; i < std::min(at->items.size(), place.areas.size()); ++i) {
      const std::vector<Value>& edges = at->items[i].items;
      if (edges.size() == 4) {
        place.areas[i] = {edges[0].number, edges[1].number, edges[2].number - edges[0].number,
                          edges[3].number - edges[1].number};
      }
    }
  }
  if (settings.find("most_notices")) {
    place.most = static_cast<std::size_t>(std::max(0.0, settings.number_or("most_notices", 0)));
  }
  return place;
}

}  // namespace

Application::Application(const Content& content, const Host& host, std::uint64_t seed,
                         std::optional<Services> providers)
    : ini_(host.files),
      local_(content.settings, ini_, host.outside),
      overlays_(local_.overlays()),
      game_({content.assets, content.registry, content.settings, ini_, providers.value_or(local_.services()),
             host.speaker},
            seed) {
  game_.enter(Room::rm_start);
}

Application::~Application() {
  game_.end_game();
  ini_.flush_now();
}

bool Application::held() const {
  return std::any_of(overlays_.begin(), overlays_.end(), [](const Overlay* o) { return o->holds_game(); });
}

void Application::run_frame() {
  ++frames_run_;
  input().begin_frame();
  // Asked first, so the tap that closes an overlay does not reach the game under it.
  const bool was_held = held();
  // Notices run out only on a screen that shows them, whether or not the host draws this frame.
  if (!local_.device.notices().empty()) local_.device.place_notices(notices_place(game_), game_.assets());
  for (Overlay* overlay : overlays_) overlay->update(input());
  if (!was_held) game_.run_frame(game_.services.ads.take_reports());
  ini_.flush();
}

const DrawList& Application::draw_list() {
  draw_list_ = game_.draw_list();
  Canvas canvas(game_.assets(), draw_list_);
  if (!local_.device.notices().empty()) local_.device.place_notices(notices_place(game_), game_.assets());
  for (const Overlay* overlay : overlays_) overlay->draw(canvas);
  return draw_list_;
}

}  // namespace velthorn
