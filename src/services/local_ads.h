#pragma once

#include <array>
#include <span>

#include "engine/services.h"
#include "services/look.h"
#include "services/overlay.h"

namespace velthorn {

/// What the local ads service shows: a figure running through one landscape after another.
struct Clip {
  struct Scene {
    engine::Sprite sky;
    std::array<engine::Sprite, 4> layers;  ///< Farthest first.
    int mood;                              ///< The frame of the sky and the layers.
    engine::Sprite runner;
    std::string_view caption;
  };

  std::span<const Scene> scenes;
  engine::Sprite close_button;
};

/// An ads service that needs no network: its one video is a clip of the game's own pictures.
class LocalAds : public engine::AdsService, public Overlay {
 public:
  /// While not `available`, every load fails.
  LocalAds(bool available, const ServiceLook& look, const Clip& clip)
      : available_(available), look_(look), clip_(clip) {}

  void initialise(const std::string& /*app_id*/) override { initialised_ = true; }
  void load_rewarded_video(const std::string& unit_id) override;
  std::string_view rewarded_video_status() const override;
  void show_rewarded_video() override;
  std::vector<engine::Report> take_reports() override;

  bool holds_game() const override { return phase_ == Phase::Showing; }
  void update(const engine::Input& input) override;
  void draw(engine::Canvas& canvas) const override;

 private:
  enum class Phase { Empty, Loading, Ready, Showing };

  void begin(Phase phase);
  void finish_with(std::string_view report);
  void draw_scene(engine::Canvas& canvas, const Clip::Scene& scene) const;

  bool available_;
  ServiceLook look_;
  Clip clip_;
  bool initialised_ = false;
  Phase phase_ = Phase::Empty;
  int frames_ = 0;  ///< Since the phase began.
  std::vector<engine::Report> reports_;
};

}  // namespace velthorn
