#include "app/application.h"

#include "engine/canvas.h"

namespace velthorn {
namespace {

/// Unless a room says where its buttons leave room for them.
constexpr Point kNoticesAtTheTop{400, 52};

Point notices_spot(const Value& room_settings) {
  const Value* spot = room_settings.find("notices");
  if (!spot || spot->items.size() != 2) return kNoticesAtTheTop;
  return {spot->items[0].number, spot->items[1].number};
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
  local_.device.place_notices(notices_spot(game_.room_settings()));
  for (const Overlay* overlay : overlays_) overlay->draw(canvas);
  return draw_list_;
}

}  // namespace velthorn
