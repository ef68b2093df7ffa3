#include "platform/sdl/renderer.h"

#include <utility>

namespace platform {
namespace {

/// The most that any room magnifies its pictures on the 800 x 480 screen.
constexpr double kRoomZoom = 1.67;
/// A window no larger than that screen suggests a small machine, and gives up a little sharpness for memory.
constexpr double kSmallWindowDensity = 1.28;
/// Smaller than this, the padding between a sheet's pictures would no longer keep them apart.
constexpr double kSmallestScale = 0.5;
/// For each pixel of the window. Beyond it, the sheets that have been out of use longest are let go.
constexpr double kTexelBudget = 20;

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
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const engine::Rect box = engine::letterbox({static_cast<double>(width), static_cast<double>(height)});
  const SDL_Rect viewport{engine::pixel(box.x), engine::pixel(box.y), engine::pixel(box.width),
                          engine::pixel(box.height)};
  fit_sheets_to(box.width);
  load_sheets(list);
  if (!error_.empty()) return;

  SDL_RenderSetViewport(renderer_.get(), &viewport);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_.get());

  const SDL_FPoint zoom{static_cast<float>(viewport.w / engine::kScreen.width),
                        static_cast<float>(viewport.h / engine::kScreen.height)};
  int page = engine::Quad::kPlain;
  for (const engine::Quad& whole : list) {
    if (whole.clip.empty()) continue;
    if (whole.page != page) flush(page);
    page = whole.page;
    const engine::Quad quad = engine::clipped(whole);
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
  SDL_RenderGeometry(renderer_.get(), page == engine::Quad::kPlain ? nullptr : sheets_[page].texture.get(),
                     batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

void Renderer::fit_sheets_to(double width) {
  // In steps of a half, so that dragging the window's edge does not reload them all the while.
  const double zoom = std::max(std::ceil(2 * width / engine::kScreen.width) / 2, 1.0);
  if (std::exchange(zoom_, zoom) == zoom) return;
  for (Sheet& sheet : sheets_) sheet.texture.reset();
}

double Renderer::scale_of(std::size_t page) const {
  if (!premultiplied_) return 1;  // Filtering straight alpha would leave dark fringes.
  const double wanted = zoom_ > 1 ? kRoomZoom * zoom_ : kSmallWindowDensity;
  return std::clamp(wanted / assets_.pages()[page].density, kSmallestScale, 1.0);
}

double Renderer::texels_of(std::size_t page) const {
  return scale_of(page) * scale_of(page) * assets_.pages()[page].width * assets_.pages()[page].height;
}

void Renderer::load_sheets(const engine::DrawList& list) {
  ++frame_;
  std::vector<int> missing;
  std::vector<PngRequest> requests;
  double missing_texels = 0;
  for (const engine::Quad& quad : list) {
    if (quad.page == engine::Quad::kPlain) continue;
    Sheet& sheet = sheets_[quad.page];
    if (std::exchange(sheet.last_used, frame_) == frame_ || sheet.texture) continue;
    missing.push_back(quad.page);
    const engine::Page& page = assets_.pages()[quad.page];
    requests.push_back({assets_dir_ + "/" + page.path,
                        premultiplied_ ? Alpha::Premultiplied : Alpha::Straight, scale_of(quad.page),
                        page.width, page.height});
    missing_texels += texels_of(quad.page);
  }
  if (missing.empty()) return;

  make_room_for(missing_texels);
  load_pngs(requests, [&](std::size_t i, const std::optional<Image>& image) {
    if (!image) {
      error_ = load_failure(requests[i]);
    } else if (!upload(*image, sheets_[missing[i]])) {
      error_ = requests[i].path + ": the picture cannot be loaded";
    }
  });
}

bool Renderer::upload(const Image& image, Sheet& sheet) const {
  sheet.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image.width, image.height));
  SDL_Texture* texture = sheet.texture.get();
  SDL_SetTextureBlendMode(texture, premultiplied_ ? premultiplied_blend() : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture && SDL_UpdateTexture(texture, nullptr, image.bytes.data(), image.width * 4) == 0;
}

void Renderer::make_room_for(double new_texels) {
  double in_use = 0;
  double loaded = 0;
  std::vector<std::size_t> idle;
  for (std::size_t page = 0; page < sheets_.size(); ++page) {
    if (!sheets_[page].texture) continue;
    loaded += texels_of(page);
    if (sheets_[page].last_used == frame_) {
      in_use += texels_of(page);
    } else {
      idle.push_back(page);
    }
  }
  std::sort(idle.begin(), idle.end(),
            [&](auto a, auto b) { return sheets_[a].last_used < sheets_[b].last_used; });

  // A picture that is mostly new is another scene, which has no use for the last one's sheets.
  const double budget =
      new_texels > in_use ? 0 : kTexelBudget * engine::kScreen.width * engine::kScreen.height * zoom_ * zoom_;
  for (const std::size_t page : idle) {
    if (loaded + new_texels <= budget) return;
    loaded -= texels_of(page);
    sheets_[page].texture.reset();
  }
}

}  // namespace platform
