/*
 * Loads what the catalogue names from data files into tables that are then read by index. The
 * constructor does the work in a fixed order: sprite geometry, then the sheets that add pictures
 * and fonts, then sounds, then a search for gaps. The first file to fail leaves its message in
 * error_, and the files after it are skipped. Pictures refer to pages_ and cuts_ by index, so
 * those tables may grow but must not be reordered.
 */
#include "engine/assets.h"

#include "engine/data.h"

namespace engine {
namespace {

constexpr int kMostFrames = 256;
constexpr int kLargestSide = 8192;
constexpr double kSmallestScale = 0.1;
constexpr double kLargestScale = 16;

// The right and bottom edges are the last pixels inside, hence the minus 1: a 32 by 32 sprite with
// its origin at 16, 16 gets a box from -16 to 15 both ways.
Box whole_canvas(const SpriteInfo& sprite) {
  return Box{0, 0, pixel(sprite.size.width) - 1, pixel(sprite.size.height) - 1}.moved(
      -pixel(sprite.origin.x), -pixel(sprite.origin.y));
}

/// The entry's own value for a key, or that of the nearest sprite it is `like`.
const Value* inherited(DataFile& file, const Value& entry, std::string_view key) {
  if (const Value* own = entry.find(key)) return own;
  const Value* like = entry.find("like");
  if (!like) return nullptr;
  const Value* model = file.root().find(file.text(*like));
  // Comparing addresses tells which entry comes first in the file. Because a model must come
  // earlier, the recursion moves towards the start and has to end, even if two entries name each
  // other.
  if (model && model < &entry) return inherited(file, *model, key);
  file.fail(*like, "'like' must name an earlier sprite of this file");
  return nullptr;
}

SpriteInfo read_sprite(DataFile& file, const Value& entry) {
  file.allow_only(entry, {"like", "frames", "size", "origin", "mask", "drawn"});
  SpriteInfo sprite{.name = entry.key, .defined_at = file.place(entry.line), .frames = 1};
  const Value* frames = inherited(file, entry, "frames");
  // With an inherited count this is the model's line, so that a later message about the count
  // points to where it is written.
  sprite.frames_at = file.place(frames ? frames->line : entry.line);
  sprite.frames_given = frames != nullptr;
  if (frames) sprite.frames = file.integer(*frames, 1, kMostFrames);
  if (const Value* drawn = inherited(file, entry, "drawn")) sprite.drawn = file.flag(*drawn);
  const Value* size = inherited(file, entry, "size");
  // When neither the entry nor its models give a size, require() is asked for the entry's own, so
  // the complaint names this sprite and not a model.
  const auto sides = file.numbers(size ? *size : file.require(entry, "size"), 2, 1, kLargestSide);
  sprite.size = {sides[0], sides[1]};
  if (const Value* origin = inherited(file, entry, "origin")) {
    const auto at = file.numbers(*origin, 2, -kLargestSide, kLargestSide);
    sprite.origin = {at[0], at[1]};
  }
  // Must follow size and origin, which it is made from. A model without a written mask passes none
  // on, so a sprite like it gets the whole of its own canvas, not of the model's.
  sprite.mask = whole_canvas(sprite);
  if (const Value* mask = inherited(file, entry, "mask")) {
    const auto edges = file.numbers(*mask, 4, -kLargestSide, kLargestSide);
    sprite.mask = {pixel(edges[0]), pixel(edges[1]), pixel(edges[2]), pixel(edges[3])};
    if (sprite.mask.width() < 1 || sprite.mask.height() < 1) file.fail(*mask, "'mask' is inside out");
  }
  return sprite;
}

}  // namespace

Assets::Assets(const Catalogue& catalogue, const AssetFiles& files)
    : catalogue_(catalogue), files_(files), fonts_(catalogue.fonts.size()), sounds_(catalogue.sounds.size()) {
  // Catalogue sprites go in first and in order, so that a Sprite's value is its index here. Their
  // frame count stays 0 until a geometry file defines them; names found just in data are appended
  // behind.
  for (const std::string_view name : catalogue.sprites) sprites_.push_back({.name = std::string(name)});

  // Reads one file with the given member function, unless an earlier one failed.
  const auto read = [&](const std::string& path, void (Assets::*reader)(DataFile&)) {
    if (!error_.empty()) return;
    DataFile file(files, path);
    if (file.ok()) (this->*reader)(file);
    error_ = file.error();
  };
  for (const std::string& path : files.list("sprites")) read(path, &Assets::read_geometry);
  for (const std::string& path : files.list("sheets")) read(path, &Assets::read_sheet);
  read("sounds/sounds.toml", &Assets::read_sounds);
  if (error_.empty()) error_ = first_gap();
  measure_pages();
}

std::optional<Sprite> Assets::find_sprite(std::string_view name) const {
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    if (sprites_[i].name == name) return static_cast<Sprite>(i);
  }
  return std::nullopt;
}

void Assets::read_geometry(DataFile& file) {
  for (const Value& entry : file.root().items) {
    const auto known = find_sprite(entry.key);
    // A catalogue name is in the table from the start, so being known is no sign of a second
    // definition; a frame count above 0 is.
    if (known && sprite(*known).frames > 0) file.fail(entry, "sprite '" + entry.key + "' is defined twice");
    (known ? sprites_[index_of(*known)] : sprites_.emplace_back()) = read_sprite(file, entry);
  }
}

// Turns a row of texels into shares of the page and room pixels. At scale 2, a picture 64 texels
// wide is 32 room pixels wide.
Picture Assets::read_picture(DataFile& file, const Value& where, const double* row, double scale,
                             std::size_t first_page) const {
  enum Column { kPage, kX, kY, kWidth, kHeight, kLeft, kTop };
  // An empty row is a valid blank frame. Its width of 0 is what drawing code and measure_pages()
  // look for to pass it over.
  if (row[kWidth] <= 0 || row[kHeight] <= 0) return {};
  // The sign is tested before the cast, since converting a negative double to an unsigned type is
  // undefined.
  if (row[kPage] < 0 || first_page + static_cast<std::size_t>(row[kPage]) >= pages_.size()) {
    file.fail(where, "no such page");
    return {};
  }
  const std::size_t index = first_page + static_cast<std::size_t>(row[kPage]);
  const Page& page = pages_[index];
  const auto share = [](double part, double whole) { return static_cast<float>(part / whole); };
  return {static_cast<int>(index),
          share(row[kX], page.width),
          share(row[kY], page.height),
          share(row[kX] + row[kWidth], page.width),
          share(row[kY] + row[kHeight], page.height),
          share(row[kLeft], scale),
          share(row[kTop], scale),
          share(row[kWidth], scale),
          share(row[kHeight], scale)};
}

void Assets::read_sheet(DataFile& file) {
  // Page numbers in a sheet count from its own first page. If earlier sheets left 3 pages, a row's
  // page 1 is pages_[4]. The pages have to be read before the sprites and fonts, whose rows are
  // checked against them and divided by their sizes.
  const std::size_t first_page = pages_.size();
  for (const Value& page : file.list(file.require(file.root(), "pages"))) {
    const auto fields = file.list(page);
    if (fields.size() != 3) return file.fail(page, "a page is a file name, a width and a height");
    pages_.push_back({"sheets/" + file.text(fields[0]), file.integer(fields[1], 1, kLargestSide),
                      file.integer(fields[2], 1, kLargestSide)});
  }
  if (const Value* sprites = file.root().find("sprites")) {
    for (const Value& entry : file.table(*sprites)) {
      const auto id = find_sprite(entry.key);
      if (!id) return file.fail(entry, "no geometry file defines sprite '" + entry.key + "'");
      SpriteInfo& sprite = sprites_[index_of(*id)];
      if (sprite.frames == 0) {
        return file.fail(entry,
                         "sprite '" + entry.key + "' has pictures here, but no file in sprites defines it");
      }
      const double scale = file.number(file.require(entry, "scale"), kSmallestScale, kLargestScale);
      // A later sheet that holds the same sprite replaces its pictures rather than adding to them.
      sprite.pictures.clear();
      sprite.reach = 0;
      for (const Value& frame : file.list(file.require(entry, "frames"))) {
        const Picture& picture = sprite.pictures.emplace_back(
            read_picture(file, frame, file.numbers(frame, 7).data(), scale, first_page));
        // Adding both offsets and both sides bounds a corner's distance from the origin at any
        // angle, so culling needs no rotation. A 30 by 40 picture at -10, -20 gives 100, though
        // its furthest corner is about 28 away.
        sprite.reach = std::max<double>(
            sprite.reach, std::abs(picture.left) + std::abs(picture.top) + picture.width + picture.height);
      }
      if (const Value* cuts = entry.find("pieces")) read_cuts(file, *cuts, sprite);
      // The sheet is baked to the geometry's count, so a difference comes of a change to the geometry.
      if (std::ssize(sprite.pictures) != sprite.frames) {
        const std::string pictures =
            file.place(entry.line) + " has " + std::to_string(sprite.pictures.size()) + " pictures of it";
        file.fail_at(sprite.frames_at,
                     sprite.frames_given
                         ? "sprite '" + entry.key + "' has " + std::to_string(sprite.frames) +
                               " frames, but " + pictures +
                               "; if that is meant, match the art to it and run scripts/bake"
                         : "sprite '" + entry.key + "' gives no 'frames', which makes 1, but " + pictures);
      }
    }
  }
  if (const Value* fonts = file.root().find("fonts")) {
    for (const Value& entry : file.table(*fonts)) read_font(file, entry, first_page);
  }
}

// One solid cut must span the whole picture. A picture without cuts counts as not solid, and so
// does one that several solid cuts fill together.
bool Assets::solid(const Picture& picture) const {
  if (picture.cuts != 1) return false;
  const PictureCut& cut = cuts_[picture.first_cut];
  return cut.solid && cut.left <= 0 && cut.top <= 0 && cut.right >= 1 && cut.bottom >= 1;
}

void Assets::read_cuts(DataFile& file, const Value& list, SpriteInfo& sprite) {
  const auto frames = file.list(list);
  if (frames.size() != sprite.pictures.size()) return file.fail(list, "a list of pieces for each frame");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Picture& picture = sprite.pictures[i];
    const auto pieces = file.list(frames[i]);
    // With no pieces listed, cuts stays 0 and the picture is drawn whole. A blank frame has no
    // size to divide by.
    if (pieces.empty() || picture.width == 0) continue;
    const Page& page = pages_[picture.page];
    // Multiplying the shares by the page's size gives back the picture's size in texels. In a
    // picture 40 columns wide, a piece at 10 that is 20 wide runs from 0.25 to 0.75.
    const double columns = (picture.u1 - picture.u0) * page.width;
    const double rows = (picture.v1 - picture.v0) * page.height;
    // Taken before the pieces are added: they lie next to each other in cuts_, so a start and a
    // count are enough to find them.
    picture.first_cut = static_cast<std::uint32_t>(cuts_.size());
    picture.cuts = static_cast<std::uint32_t>(pieces.size());
    for (const Value& piece : pieces) {
      const auto n = file.numbers(piece, 5, 0, kLargestSide);
      cuts_.push_back({static_cast<float>(n[0] / columns), static_cast<float>(n[1] / rows),
                       static_cast<float>((n[0] + n[2]) / columns), static_cast<float>((n[1] + n[3]) / rows),
                       n[4] != 0});
    }
  }
}

void Assets::read_font(DataFile& file, const Value& entry, std::size_t first_page) {
  const auto id = find_name<Font>(catalogue_.fonts, entry.key);
  if (!id) return file.fail(entry, "unknown font '" + entry.key + "'");
  FontInfo& font = fonts_[index_of(*id)];
  const double scale = file.number(file.require(entry, "scale"), kSmallestScale, kLargestScale);
  // The minimum of 1 leaves a size of 0 to mean a font that no sheet holds, which first_gap()
  // tests.
  font.size = file.number(file.require(entry, "size"), 1);
  font.line_height = file.number(file.require(entry, "line_height"), 1);
  for (const Value& glyph : file.list(file.require(entry, "glyphs"))) {
    // The character's code comes first, then the seven columns that read_picture() takes, then the
    // advance in texels. Characters without a row keep an empty picture and an advance of 0.
    const auto row = file.numbers(glyph, 9);
    if (row[0] < 0 || row[0] >= static_cast<double>(font.glyphs.size())) return file.fail(glyph, "not ASCII");
    font.glyphs[static_cast<std::size_t>(row[0])] = {read_picture(file, glyph, &row[1], scale, first_page),
                                                     row.back() / scale};
  }
}

void Assets::read_sounds(DataFile& file) {
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    const std::string name(catalogue_.sounds[i]);
    // An unnamed sound is passed over but keeps its slot, so the indices still match the
    // catalogue's.
    if (name.empty()) continue;
    const Value& entry = file.require(file.root(), name);
    sounds_[i] = {"sounds/" + name + ".ogg", file.number(file.require(entry, "seconds"), 0),
                  entry.flag_or("music", false)};
  }
}

// A page's density is the square root of its pictures' texel area over their area in room pixels,
// so large pictures weigh more. A lone picture of 64 by 64 texels shown at 32 by 32 gives the root
// of 4096 / 1024, which is 2.
void Assets::measure_pages() {
  std::vector<double> shares(pages_.size());
  std::vector<double> areas(pages_.size());
  const auto count = [&](const Picture& picture) {
    // A blank picture names page 0 by default, which need not exist, so it must not reach the
    // sums.
    if (picture.width == 0) return;
    shares[picture.page] += (picture.u1 - picture.u0) * (picture.v1 - picture.v0);
    areas[picture.page] += picture.width * picture.height;
  };
  for (const SpriteInfo& sprite : sprites_) {
    std::for_each(sprite.pictures.begin(), sprite.pictures.end(), count);
  }
  for (const FontInfo& font : fonts_) {
    for (const FontInfo::Glyph& glyph : font.glyphs) count(glyph.picture);
  }
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // A page that no picture uses keeps its density of 1 and avoids a division by 0.
    if (areas[i] > 0) {
      pages_[i].density = std::sqrt(shares[i] * pages_[i].width * pages_[i].height / areas[i]);
    }
  }
}

std::string Assets::first_gap() const {
  for (const SpriteInfo& sprite : sprites_) {
    if (sprite.frames == 0) return "sprites: no file defines sprite '" + sprite.name + "'";
    // Sprites marked as not drawn, such as hitboxes, may go without pictures.
    if (sprite.drawn && sprite.pictures.empty()) {
      return sprite.defined_at + ": sprite '" + sprite.name +
             "' has no picture; draw it and run scripts/bake";
    }
  }
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].size == 0) return "sheets: no file holds font '" + std::string(catalogue_.fonts[i]) + "'";
  }
  return {};
}

}  // namespace engine
