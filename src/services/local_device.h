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
  };

  LocalDevice(engine::Outside& outside, const ServiceLook& look) : outside_(outside), look_(look) {}

  void show_message(const std::string& text) override;
  void share(const std::string& text) override;
  /// Only http and https addresses, and the pages that come with the game, reach the host.
  void open_link(const std::string& url) override;

  /// Where the middle of the pile of notices stands on the screen, which differs by screen so that it hides
  /// no button.
  void place_notices(engine::Point middle) { middle_ = middle; }
  /// The plates of the notices on the screen, newest first.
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
};

}  // namespace velthorn
