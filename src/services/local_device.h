#pragma once

#include <deque>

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
    /// On the screen when it was last drawn, or not drawn yet; only then does its time run.
    mutable bool shown = true;
  };

  LocalDevice(engine::Outside& outside, const ServiceLook& look) : outside_(outside), look_(look) {}

  void show_message(const std::string& text) override;
  void share(const std::string& text) override;
  /// Only http and https addresses, and the pages that come with the game, reach the host.
  void open_link(const std::string& url) override;

  /// The most notices that a pile holds.
  static constexpr std::size_t kMostNotices = 2;

  /// Where the middle of the pile of notices stands on the screen, how many of the newest it shows and how
  /// wide their plates may be, which differ by screen so that they hide nothing of it. The others wait.
  void place_notices(engine::Point middle, std::size_t most = kMostNotices,
                     double widest = engine::kScreen.width) {
    middle_ = middle;
    most_ = most;
    widest_ = widest;
  }
  /// The plates of the notices shown, newest first.
  std::vector<engine::Rect> plates(const engine::Canvas& canvas) const;

  bool holds_game() const override { return false; }
  void update(const engine::Input& input) override;
  void draw(engine::Canvas& canvas) const override;

  /// Those on the screen, newest first.
  const std::deque<Notice>& notices() const { return notices_; }

 private:
  engine::Outside& outside_;
  ServiceLook look_;
  std::deque<Notice> notices_;
  engine::Point middle_;
  std::size_t most_ = kMostNotices;
  double widest_ = engine::kScreen.width;

  /// The plates of the notices shown, with the notice on each.
  std::vector<std::pair<const Notice*, engine::Rect>> placed(const engine::Canvas& canvas) const;
};

}  // namespace velthorn
