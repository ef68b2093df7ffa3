#pragma once

#include <vector>

#include "app/content.h"
#include "app/local_services.h"
#include "common/game.h"

namespace velthorn {

/// One running game with its saves and services. A host feeds input(), calls run_frame() 30 times a second
/// and shows draw_list().
class Application {
 public:
  /// Enters the start-up room. `providers` take the place of the local services.
  Application(const Content& content, const Host& host, std::uint64_t seed,
              std::optional<Services> providers = std::nullopt);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  Game& game() { return game_; }
  Input& input() { return game_.input(); }
  const LocalDevice& device() const { return local_.device; }

  void run_frame();
  long frames_run() const { return frames_run_; }
  /// True while a service's screen keeps the game standing still.
  bool held() const;
  const DrawList& draw_list();

 private:
  IniStore ini_;
  LocalServices local_;
  std::vector<Overlay*> overlays_;
  Game game_;
  DrawList draw_list_;
  long frames_run_ = 0;
};

}  // namespace velthorn
