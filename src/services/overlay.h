#pragma once

namespace engine {
class Canvas;
class Input;
}  // namespace engine

namespace velthorn {

/// A service's own presence on the screen, above the game.
class Overlay {
 public:
  virtual ~Overlay() = default;
  /// While true, the game stands still and the input is the overlay's alone.
  virtual bool holds_game() const = 0;
  /// Once a frame, whether or not it shows anything.
  virtual void update(const engine::Input& input) = 0;
  virtual void draw(engine::Canvas& canvas) const = 0;
};

}  // namespace velthorn
