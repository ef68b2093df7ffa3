#include "platform/sdl/renderer.h"

#include "platform/disk/image.h"

namespace platform {
namespace {

/// Beyond this many texels in memory, the sheets that have been out of use longest are let go.
constexpr long kTexelBudget = 12'000'000;

long texels(const engine::Page& page) { return static_cast<long>(page.width) * page.height; }

SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

Renderer::Renderer(SDL_Window* window, const engine::Assets& assets, std::string assets_dir)
    : assets_(assets),
      assets_dir_(std::move(assets_dir)),
      renderer_(SDL_CreateRenderer(window, -1, 0)),
      sheets_(assets.pages().size()) {
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return;
  }
  // SDL's software renderer knows only straight alpha.
  premultiplied_ = SDL_SetRenderDrawBlendMode(renderer_.get(), premultiplied_blend()) == 0;
  if (!premultiplied_) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void Renderer::draw(const engine::DrawList& list) {
  ++frame_;
  for (const engine::Quad& quad : list) {
    if (quad.page != engine::Quad::kPlain) sheets_[quad.page].last_used = frame_;
  }

  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const engine::Rect box = engine::letterbox({static_cast<double>(width), static_cast<double>(height)});
  const SDL_Rect viewport{engine::pixel(box.x), engine::pixel(box.y), engine::pixel(box.width),
                          engine::pixel(box.height)};
  SDL_RenderSetViewport(renderer_.get(), &viewport);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_.get());

  const SDL_FPoint zoom{static_cast<float>(viewport.w / engine::kScreen.width),
                        static_cast<float>(viewport.h / engine::kScreen.height)};
  int page = engine::Quad::kPlain;
  for (const engine::Quad& quad : list) {
    if (quad.page != page) flush(page);
    page = quad.page;
    for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) {
      const engine::Vertex& v = quad.corners[corner];
      const engine::Color color = premultiplied_ ? mix(engine::kBlack, v.color, v.alpha / 255.0) : v.color;
      batch_.push_back(
          {{v.x * zoom.x, v.y * zoom.y}, {color.red, color.green, color.blue, v.alpha}, {v.u, v.v}});
    }
  }
  flush(page);
  SDL_RenderPresent(renderer_.get());
}

void Renderer::flush(int page) {
  if (batch_.empty()) return;
  SDL_RenderGeometry(renderer_.get(), page == engine::Quad::kPlain ? nullptr : texture(page), batch_.data(),
                     static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

SDL_Texture* Renderer::texture(int page) {
  auto& texture = sheets_[page].texture;
  if (texture || !error_.empty()) return texture.get();

  make_room_for(assets_.pages()[page]);
  const std::string path = assets_dir_ + "/" + assets_.pages()[page].path;
  auto image = load_png(path);
  if (image) {
    texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    image->width, image->height));
  }
  if (!image || !texture) {
    error_ = path + ": the picture cannot be loaded: " + SDL_GetError();
    return nullptr;
  }
  if (premultiplied_) image->premultiply();
  SDL_UpdateTexture(texture.get(), nullptr, image->bytes.data(), image->width * 4);
  SDL_SetTextureBlendMode(texture.get(), premultiplied_ ? premultiplied_blend() : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture.get();
}

void Renderer::make_room_for(const engine::Page& page) {
  for (;;) {
    long loaded = texels(page);
    Sheet* stalest = nullptr;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
      if (!sheets_[i].texture) continue;
      loaded += texels(assets_.pages()[i]);
      if (sheets_[i].last_used < (stalest ? stalest->last_used : frame_)) stalest = &sheets_[i];
    }
    if (loaded <= kTexelBudget || !stalest) return;
    stalest->texture.reset();
  }
}

}  // namespace platform
