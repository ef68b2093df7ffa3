#pragma once

#include <array>
#include <deque>

#include "engine/assets.h"
#include "engine/host.h"
#include "engine/services.h"
#include "services/look.h"
#include "services/overlay.h"

namespace velthorn {

/// Shows messages as passing notices, and hands texts and web addresses to the host.
class LocalDevice : public engine::Device, public Overlay {
 public:
  struct Notice {
    std::string text;
    int frames_left;
  };

  /// The most notices that a screen shows at once, unless it says otherwise.
  static constexpr std::size_t kMostNotices = 2;

  /// Where a screen shows notices: piles in the middle of its areas, each notice wrapped to the width of the
  /// first area whose height still has room for it, up to `most` of the oldest. The others wait their turn.
  struct Place {
    static constexpr std::size_t kMostAreas = 2;

    std::array<engine::Rect, kMostAreas> areas{
        engine::Rect{0, 0, engine::kScreen.width, engine::kScreen.height}};
    std::size_t most = kMostNotices;
  };

  LocalDevice(engine::Outside& outside, const ServiceLook& look) : outside_(outside), look_(look) {}

  void show_message(const std::string& text) override;
  void share(const std::string& text) override;
  /// Only http and https addresses, and the pages that come with the game, reach the host.
  void open_link(const std::string& url) override;

  /// Where the screen that is shown now has room for notices, and the fonts to measure them with. Only the
  /// notices that it shows run out.
  void place_notices(const Place& place, const engine::Assets& assets) {
    place_ = place;
    assets_ = &assets;
  }
  /// The plates of the notices shown, oldest first.
  std::vector<engine::Rect> plates() const;

  bool holds_game() const override { return false; }
  void update(const engine::Input& input) override;
  void draw(engine::Canvas& canvas) const override;

  /// All that wait or are shown, oldest first.
  const std::deque<Notice>& notices() const { return notices_; }

 private:
  struct Placed {
    const Notice* notice;
    engine::Rect plate;
    double wrap;       ///< The width its lines are wrapped to.
    std::size_t area;  ///< Of the place's.
  };

  engine::Outside& outside_;
  ServiceLook look_;
  std::deque<Notice> notices_;
  Place place_;
  const engine::Assets* assets_ = nullptr;

  /// The notices shown, each on its plate.
  std::vector<Placed> placed() const;
};

}  // namespace velthorn
