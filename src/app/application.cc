#include "app/application.h"

#include "engine/canvas.h"

namespace velthorn {
namespace {

/// Unless a room says where its buttons leave room for them.
constexpr Point kNoticesAtTheTop{400, 52};

struct NoticeSpot {
  Point middle;
  std::size_t most = LocalDevice::kMostNotices;
  double widest = kScreen.width;
};

/// What covers a room's screen for a while and leaves no room for notices, which wait.
constexpr Type kCovers[] = {Type::Loading_screen,
                            Type::Loading_screen_next,
                            Type::Loading_screen_previous,
                            Type::Loading_screen_Levels,
                            Type::Loading_screen_quit,
                            Type::Loading_Bridge,
                            Type::Exit_menu};

NoticeSpot notices_spot(const Game& game) {
  if (std::any_of(std::begin(kCovers), std::end(kCovers), [&](Type cover) { return game.exists(cover); })) {
    return {{}, 0};
  }
  const Value& settings = game.room_settings();
  NoticeSpot spot{kNoticesAtTheTop};
  if (const Value* at = settings.find("notices"); at && at->items.size() == 2) {
    spot.middle = {at->items[0].number, at->items[1].number};
  }
  if (settings.find("most_notices")) {
    spot.most = static_cast<std::size_t>(std::max(0.0, settings.number_or("most_notices", 0)));
  }
  spot.widest = settings.number_or("widest_notice", spot.widest);
  return spot;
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
  for (Overlay* overlay : overlays_) overlay->update(input());
  if (!was_held) game_.run_frame(game_.services.ads.take_reports());
  ini_.flush();
}

const DrawList& Application::draw_list() {
  draw_list_ = game_.draw_list();
  Canvas canvas(game_.assets(), draw_list_);
  const NoticeSpot spot = notices_spot(game_);
  local_.device.place_notices(spot.middle, spot.most, spot.widest);
  for (const Overlay* overlay : overlays_) overlay->draw(canvas);
  return draw_list_;
}

}  // namespace velthorn
