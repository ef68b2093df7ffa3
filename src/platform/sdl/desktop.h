#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/input.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/renderer.h"

namespace platform {

/// A window with its keyboard, mouse, touch screen and sound, and the clock that paces the frames.
class Desktop : public engine::Outside {
 public:
  /// Look at error() before using it.
  Desktop(const engine::Assets& assets, const std::string& assets_dir, const char* title);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop() override;

  const std::string& error() const { return renderer_ ? renderer_->error() : error_; }
  engine::Speaker& speaker() { return *mixer_; }

  /// Sleeps until the next frame is due and the window has the focus, and passes on the events that came.
  /// False once the window is closed or cannot be drawn in.
  bool await_frame(engine::Input& input);
  /// The list must stay valid until the next call.
  void present(const engine::DrawList& list);

  bool share(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
  bool open_link(const std::string& url) override;

 private:
  using Clock = std::chrono::steady_clock;

  void handle(const SDL_Event& event, engine::Input& input);
  void handle(const SDL_WindowEvent& event, engine::Input& input);
  /// From shares of the window's width and height.
  engine::Point on_screen(double across, double down) const;
  engine::Point mouse_on_screen(int x, int y) const;

  Handle<SDL_Window, SDL_DestroyWindow> window_;
  std::optional<Renderer> renderer_;
  std::optional<Mixer> mixer_;
  const engine::DrawList* shown_ = nullptr;
  Clock::time_point due_ = Clock::now();
  int skipped_ = 0;
  bool focused_ = true;
  bool closed_ = false;
  bool mouse_down_ = false;
  std::string pages_;  ///< The address of the assets' folder, for the pages that come with the game.
  std::string error_;
};

}  // namespace platform
