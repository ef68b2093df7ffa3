/*
 * Draws a list of quads into an Image on the CPU. render() starts from opaque black and takes the
 * quads in list order, each as two triangles whose corners are snapped to a fixed grid.
 * fill_triangle tests pixel centres with exact integers, then samples the page and blends the
 * result over what is there. Colours are premultiplied throughout: in the pages, in the corners
 * and in the blending. Pages are loaded on first use and kept, and one that cannot be loaded ends
 * the whole render with the reason in error_.
 */
#include "platform/headless/rasteriser.h"

#include <array>

namespace platform {
namespace {

using engine::Vertex;
using Rgba = std::array<float, 4>;

/// Corners are snapped to this many parts of a pixel, so that shared edges are tested exactly.
constexpr std::int64_t kSubpixels = 256;

struct Corner {
  std::int64_t x;
  std::int64_t y;
  float u;
  float v;
  Rgba color;  ///< Premultiplied, 0 to 1.
};

/// A place on the screen, in parts of the target's pixels.
std::int64_t on_grid(float at, double screen, int pixels) {
  // A quarter of the way across a target 100 pixels wide is 25 * 256 = 6400.
  return std::llround(at / screen * pixels * kSubpixels);
}

// Scales from the engine's screen to the target's size, so one draw list can be rendered at any
// resolution.
Corner corner_of(const Vertex& vertex, const Image& target) {
  const float alpha = static_cast<float>(vertex.alpha) / 255;
  const auto channel = [alpha](std::uint8_t value) { return static_cast<float>(value) / 255 * alpha; };
  return {on_grid(vertex.x, engine::kScreen.width, target.width),
          on_grid(vertex.y, engine::kScreen.height, target.height),
          vertex.u,
          vertex.v,
          {channel(vertex.color.red), channel(vertex.color.green), channel(vertex.color.blue), alpha}};
}

// Mixes the four texels nearest to a place given in fractions of the page, with results from 0 to
// 255. Texel centres lie at halves, hence the 0.5: on a page 4 wide, u = 0.5 is x = 1.5, midway
// between texels 1 and 2. At u = 0 x is -0.5, so it has to be rounded down, not towards 0, and the
// clamp then repeats the edge texel.
Rgba sample(const Image& page, float u, float v) {
  const float x = u * static_cast<float>(page.width) - 0.5F;
  const float y = v * static_cast<float>(page.height) - 0.5F;
  const int left = engine::floor_to_int(x);
  const int top = engine::floor_to_int(y);
  const float across = x - static_cast<float>(left);
  const float down = y - static_cast<float>(top);
  const auto texel = [&](int dx, int dy) {
    return page.at(std::clamp(left + dx, 0, page.width - 1), std::clamp(top + dy, 0, page.height - 1));
  };
  const std::uint8_t* top_left = texel(0, 0);
  const std::uint8_t* top_right = texel(1, 0);
  const std::uint8_t* bottom_left = texel(0, 1);
  const std::uint8_t* bottom_right = texel(1, 1);
  // Mixed so that between equal texels the result is theirs exactly: weights that only nearly sum to 1 would
  // let opaque paint show a trace of what lies under it.
  const auto mixed = [](float a, float b, float t) { return a + (b - a) * t; };
  Rgba sum{};
  for (std::size_t c = 0; c < sum.size(); ++c) {
    const auto at = [c](const std::uint8_t* t) { return static_cast<float>(t[c]); };
    sum[c] = mixed(mixed(at(top_left), at(top_right), across),
                   mixed(at(bottom_left), at(bottom_right), across), down);
  }
  return sum;
}

// Twice the signed area of the triangle that the edge makes with the point. With y pointing down,
// it is positive for a point below an edge that runs to the right.
std::int64_t side(const Corner& from, const Corner& to, std::int64_t x, std::int64_t y) {
  return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
}

/// A pixel centre exactly on an edge belongs to just one of the two triangles that share it.
bool inside(std::int64_t side, const Corner& from, const Corner& to) {
  // The neighbour runs along the shared edge in the opposite direction, so exactly one of the two
  // passes when the side is 0. In the winding used here, these are the left and top edges.
  return side > 0 || (side == 0 && (to.y < from.y || (to.y == from.y && to.x > from.x)));
}

/// The pixels from `first` to `last` whose centres lie within `from` and `to` on the screen. Placed on the
/// same grid as the corners, a clip along a quad's own edge cuts off nothing of it.
std::pair<int, int> within(int first, int last, float from, float to, int size, double screen) {
  // The low end is included and the high end is not, so clips that meet share no pixel. With both
  // meeting at 2.5 pixels, the centre of pixel 2, that pixel goes to the clip that starts there.
  const std::int64_t low = on_grid(from, screen, size);
  const std::int64_t high = on_grid(to, screen, size);
  const auto centre = [](int i) { return i * kSubpixels + kSubpixels / 2; };
  while (first < last && centre(first) < low) ++first;
  while (last > first && !(centre(last - 1) < high)) --last;
  return {first, last};
}

void fill_triangle(Image& target, const Image* page, const engine::Clip& clip, const Corner& a, Corner b,
                   Corner c) {
  // inside() expects the positive winding, so a triangle that runs the other way has two corners
  // swapped. A mirrored quad is therefore still drawn.
  if (side(a, b, c.x, c.y) < 0) std::swap(b, c);
  const auto area = static_cast<float>(side(a, b, c.x, c.y));
  // A triangle without area covers nothing, and would be divided by below.
  if (area == 0) return;
  // The range of pixels the triangle can touch, its end excluded, kept within the target so that
  // at() is never given a place outside. Corners from 300 to 900 give 300 / 256 = 1 up to 900 /
  // 256 + 1 = 4.
  const auto span = [](std::int64_t p, std::int64_t q, std::int64_t r, int size) {
    const auto [low, high] = std::minmax({p, q, r});
    return std::pair(static_cast<int>(std::clamp<std::int64_t>(low / kSubpixels, 0, size)),
                     static_cast<int>(std::clamp<std::int64_t>(high / kSubpixels + 1, 0, size)));
  };
  const auto [wide_left, wide_right] = span(a.x, b.x, c.x, target.width);
  const auto [wide_top, wide_bottom] = span(a.y, b.y, c.y, target.height);
  const auto [left, right] =
      within(wide_left, wide_right, clip.left, clip.right, target.width, engine::kScreen.width);
  const auto [top, bottom] =
      within(wide_top, wide_bottom, clip.top, clip.bottom, target.height, engine::kScreen.height);

  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::int64_t px = x * kSubpixels + kSubpixels / 2;
      const std::int64_t py = y * kSubpixels + kSubpixels / 2;
      // Each value is named for the corner opposite its edge and grows towards it. The three add
      // up to the area, so dividing by that gives the corners' weights.
      const std::int64_t to_a = side(b, c, px, py);
      const std::int64_t to_b = side(c, a, px, py);
      const std::int64_t to_c = side(a, b, px, py);
      if (!inside(to_a, b, c) || !inside(to_b, c, a) || !inside(to_c, a, b)) continue;

      const auto blend = [wb = static_cast<float>(to_b) / area, wc = static_cast<float>(to_c) / area](
                             float at_a, float at_b, float at_c) {
        // Corner a's weight is implied, so three equal corners give exactly their own value,
        // whatever the rounding in the other two weights.
        return at_a + (at_b - at_a) * wb + (at_c - at_a) * wc;
      };
      Rgba color =
          page ? sample(*page, blend(a.u, b.u, c.u), blend(a.v, b.v, c.v)) : Rgba{255, 255, 255, 255};
      if (color[3] == 0) continue;
      // The sampled colour runs to 255 and the corner colour to 1, both premultiplied, so the
      // product is premultiplied too and still runs to 255.
      for (std::size_t i = 0; i < color.size(); ++i) color[i] *= blend(a.color[i], b.color[i], c.color[i]);
      std::uint8_t* pixel = target.at(x, y);
      for (std::size_t i = 0; i < 3; ++i) {
        // A red of 128 with alpha 128 over a red of 100 gives 128 + 100 * (1 - 128 / 255) = 177.8,
        // stored as 178.
        const float over = color[i] + static_cast<float>(pixel[i]) * (1 - color[3] / 255);
        pixel[i] = static_cast<std::uint8_t>(std::clamp(over + 0.5F, 0.0F, 255.0F));
      }
    }
  }
}

}  // namespace

std::optional<Image> Rasteriser::render(const engine::DrawList& list, int width, int height) {
  Image target(width, height);
  // Blending writes only the three colour bytes, so the alpha set here is what the finished
  // picture has.
  for (std::size_t i = 3; i < target.bytes.size(); i += 4) target.bytes[i] = 255;
  for (const engine::Quad& quad : list) {
    if (quad.clip.empty()) continue;
    const bool plain = quad.page == engine::Quad::kPlain;
    const Image* texture = plain ? nullptr : page(quad.page);
    if (!plain && !texture) return std::nullopt;
    const auto corner = [&](std::size_t i) { return corner_of(quad.corners[i], target); };
    fill_triangle(target, texture, quad.clip, corner(0), corner(1), corner(2));
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round
    // the quad in order. The rule in inside() keeps a translucent quad from being blended twice
    // along it.
    fill_triangle(target, texture, quad.clip, corner(0), corner(2), corner(3));
  }
  return target;
}

// Gives the kept picture of a page, or loads it. A failure is not kept, so a later render tries
// the file again.
const Image* Rasteriser::page(int index) {
  if (const auto known = pages_.find(index); known != pages_.end()) return &known->second;
  const engine::Page& stated = assets_.pages()[index];
  // Loaded at full size and premultiplied, as fill_triangle expects. The stated size makes a file
  // of another size fail here instead of being sampled in the wrong places.
  const PngRequest request{assets_dir_ + "/" + stated.path, Alpha::Premultiplied, 1, stated.width,
                           stated.height};
  auto image = load_png(request);
  if (!image) {
    error_ = load_failure(request);
    return nullptr;
  }
  return &pages_.emplace(index, std::move(*image)).first->second;
}

}  // namespace platform
