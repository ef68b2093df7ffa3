/*
 * Reads a sheet with its includes and borrowed sheets, renders its sprites and writes the results.
 * The constructor gathers everything up front, and rendering and baking then only read it. Sprites
 * and shelves point into the parsed files, and lenders into the borrowed sheets, so those
 * containers must keep their elements in place. Baking writes the plain images, then packs the
 * frames of all sprites into one atlas and lists them in a TOML file.
 */
#include "bake/sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <sstream>

#include "bake/atlas.h"

namespace bake {
namespace {

constexpr double kDefaultScale = 2.5;
constexpr int kDefaultColours = 256;
/// A sprite that shares a page takes only the colours it needs for this quality (of 100), and leaves the rest
/// of the page's palette to others.
constexpr int kGoodEnough = 90;
// Includes the calling thread, which takes a share of the frames itself.
constexpr int kThreads = 3;
constexpr double kDust = 1e-6;

/// Forgives the dust on a product that should be whole.
int texels(double pixels, double scale) {
  // A product of 7.0000000001 gives 7 instead of 8, while 7.2 still rounds up to 8. The result is
  // at least 1.
  return std::max(1, static_cast<int>(std::ceil(pixels * scale - kDust)));
}

}  // namespace

Sheet::Sheet(const fs::path& file, const Geometries& geometries) {
  const auto& table = include(file);
  for (const auto& [name, path] : entries(table, "borrow")) {
    // A lender is a full sheet that can borrow in turn. The list never moves its elements, so the
    // pointers taken next stay valid.
    const Sheet& lender = borrowed_.emplace_back(file.parent_path() / as_string(*path), geometries);
    shelves_.lenders[name] = {&lender.shelves_, &lender.pieces_};
    // Only the style is merged. The lender's pieces stay in its own index, so equal ids in two
    // sheets don't collide.
    pieces_.share_style_of(lender.pieces_);
  }
  for (const auto& [name, node] : entries(table, "sprites")) {
    allow_keys(as_table(*node), {"draw", "frames", "over", "scale", "loop"});
    if (!geometries.contains(name)) fail(*node, name + " is in no file of assets/sprites/");
    sprites_.push_back({name, &as_table(*node), geometries.at(name)});
  }
  // The entries come sorted by name, so the order of the file is restored from their line numbers.
  std::ranges::sort(sprites_, {}, [](const Sprite& sprite) { return sprite.source->source().begin.line; });
  for (const auto& [name, node] : entries(table, "images")) {
    const auto& image = as_table(*node);
    allow_keys(image, {"file", "size", "origin", "scale", "draw"});
    images_.push_back({as_string(required(image, "file")), &image, {}});
    images_.back().geometry.read(image);
  }
}

const toml::table& Sheet::include(const fs::path& file) {
  // The reference survives the includes below because a deque doesn't move its elements when it
  // grows at the end.
  const auto& table = files_.emplace_back(read_toml(file));
  allow_keys(table, {"svg", "include", "scale", "colours", "dither", "sprites", "images", "rigs", "skins",
                     "animations", "borrow"});
  const auto beside = [&](const toml::node* name) {
    // Normalised so that "a/../b.toml" and "b.toml" count as the same file.
    return (file.parent_path() / as_string(*name)).lexically_normal();
  };
  for (const auto* name : as_list(table.get("include"))) {
    // Included files go first, so that the definitions and SVG ids of this file replace theirs. A
    // file that is already in the set is not read again.
    if (included_.insert(beside(name)).second) include(beside(name));
  }
  for (const auto* name : as_list(table.get("svg"))) pieces_.load(beside(name));
  for (Shelf* shelf : {&shelves_.rigs, &shelves_.skins, &shelves_.animations}) {
    for (const auto& [name, node] : entries(table, shelf->kind + "s")) shelf->items[name] = node;
  }
  return table;
}

double Sheet::scale_of(const Sprite& sprite) const {
  // The sheet's own file is the first one read, so its scale applies to sprites without one.
  return number_or(*sprite.source, "scale", number_or(files_.front(), "scale", kDefaultScale));
}

std::vector<Image> Sheet::render(const Sprite& sprite, double scale) const {
  const Geometry& geometry = sprite.geometry;
  std::vector<Image> frames(geometry.frames);
  const auto render_share = [&](int first) {
    // With three threads the shares are frames 0, 3, 6, then 1, 4, 7, then 2, 5, 8. Each writes to
    // its own slots of a vector that no longer grows, so no lock is needed.
    for (int frame = first; frame < geometry.frames; frame += kThreads) {
      Mark root = compose(*sprite.source, frame, geometry.frames, shelves_);
      // Puts the sprite's origin in its place on the canvas: at scale 2.5, an origin of 4, 6 lands
      // on 10, 15.
      root.matrix = {scale, 0, 0, scale, geometry.origin[0] * scale, geometry.origin[1] * scale};
      try {
        frames[frame] =
            pieces_.render(root, texels(geometry.size[0], scale), texels(geometry.size[1], scale));
      } catch (const Error& error) {
        // Errors from drawing don't know the sprite, so its name and its place in the file are
        // added here.
        fail(*sprite.source, sprite.name + ": " + error.what());
      }
    }
  };
  // Declared after what the threads use. If this thread's share throws, the futures are destroyed
  // first, and those from std::async wait for their work to end.
  std::vector<std::future<void>> others;
  for (int first = 1; first < std::min(kThreads, geometry.frames); ++first) {
    others.push_back(std::async(std::launch::async, render_share, first));
  }
  render_share(0);
  // get also rethrows an error from that thread.
  for (auto& other : others) other.get();
  return frames;
}

void Sheet::bake(const fs::path& stem, const fs::path& assets) const {
  for (const auto& image : images_) write_png(assets / image.name, render(image, scale_of(image)).front());
  // A sheet with images alone gets no pages and no TOML file.
  if (sprites_.empty()) return;

  Atlas atlas;
  std::map<std::string, std::vector<Atlas::Frame>> frames;
  // Each sprite has colours of its own, so that redrawing one leaves the others as they were.
  for (int group = 0; group < std::ssize(sprites_); ++group) {
    const auto& sprite = sprites_[group];
    const double scale = scale_of(sprite);
    const auto& origin = sprite.geometry.origin;
    for (const auto& image : render(sprite, scale)) {
      try {
        frames[sprite.name].push_back(atlas.add(image, origin[0] * scale, origin[1] * scale, group));
      } catch (const Error& error) {
        fail(*sprite.source, sprite.name + ": " + error.what());
      }
    }
  }

  const auto& table = files_.front();
  std::ostringstream index;
  atlas.write_pages(
      stem, {table["colours"].value_or(kDefaultColours), number_or(table, "dither", 0), kGoodEnough}, index);
  for (const auto& sprite : sprites_) {
    // toml::value writes a whole number as 2.0, where the plain stream would print 2, an integer
    // in TOML.
    index << "\n[sprites." << sprite.name << "]\nscale = " << toml::value(scale_of(sprite))
          << "\nframes = [\n";
    for (const auto& frame : frames[sprite.name]) index << "  [" << atlas.describe(frame) << "],\n";
    index << "]\n";
    const auto& mine = frames[sprite.name];
    // The list is left out when no frame has pieces. Otherwise each frame gets a line, even an
    // empty one, so that positions match those in `frames`.
    if (std::ranges::any_of(mine, [&](const auto& frame) { return !atlas.describe_pieces(frame).empty(); })) {
      index << "pieces = [\n";
      for (const auto& frame : mine) index << "  [" << atlas.describe_pieces(frame) << "],\n";
      index << "]\n";
    }
  }
  // Written last, so an error thrown above leaves the old index alone.
  std::ofstream(stem.string() + ".toml") << index.str();
}

}  // namespace bake
