#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/draw_list.h"
#include "platform/disk/image.h"
#include "platform/sdl/handles.h"

namespace platform {

/// Draws a DrawList into a window, letterboxed, one batch for each run of quads on the same page.
class Renderer {
 public:
  Renderer(SDL_Window* window, const engine::Assets& assets, std::string assets_dir);

  void draw(const engine::DrawList& list);
  /// Not empty once drawing has become impossible.
  const std::string& error() const { return error_; }

 private:
  struct Sheet {
    Handle<SDL_Texture, SDL_DestroyTexture> texture;
    long last_used = 0;
  };

  /// Sheets are kept no finer than the window can show them.
  void fit_sheets_to(double width);
  double scale_of(std::size_t page) const;
  double texels_of(std::size_t page) const;
  void load_sheets(const engine::DrawList& list);
  bool upload(const Image& image, Sheet& sheet) const;
  void make_room_for(double new_texels);
  void flush(int page);

  const engine::Assets& assets_;
  std::string assets_dir_;
  Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
  bool premultiplied_ = false;
  std::vector<Sheet> sheets_;
  std::vector<SDL_Vertex> batch_;
  double zoom_ = 1;  ///< Window pixels to a pixel of the screen layer, rounded up.
  long frame_ = 0;
  std::string error_;
};

}  // namespace platform
