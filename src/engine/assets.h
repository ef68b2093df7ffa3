#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "engine/geometry.h"
#include "engine/host.h"

namespace engine {

class DataFile;
struct Value;

/// One PNG of packed pictures. Hosts load it when a draw list first names it.
struct Page {
  std::string path;
  int width = 0;
  int height = 0;
  double density = 1;  ///< Its pictures' mean texels to a room pixel.
};

/// A rectangle of a picture, in shares of its width and height from its top left corner, that holds all the
/// colour about it: the rest of the picture need not be drawn.
struct PictureCut {
  float left = 0, top = 0, right = 1, bottom = 1;
  bool solid = false;  ///< No texel of it lets anything show through.
};

/// A picture's place on its page, and where it lies about its origin in room pixels.
struct Picture {
  int page = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float left = 0, top = 0, width = 0, height = 0;
  /// Its cuts are these in Assets::cuts(); none means that it is drawn whole.
  std::uint32_t first_cut = 0;
  std::uint32_t cuts = 0;
};

struct SpriteInfo {
  std::string name;
  std::string defined_at;  ///< "file:line"
  std::string frames_at;   ///< "file:line" of its `frames`, or of the sprite when it gives none.
  bool frames_given = false;
  int frames = 0;
  Size size;
  Point origin;
  Box mask;           ///< About the origin.
  bool drawn = true;  ///< False for hitboxes and markers.
  std::vector<Picture> pictures;
  double reach = 0;  ///< No picture's corner lies further across or down from the origin than this.
};

struct FontInfo {
  struct Glyph {
    Picture picture;
    double advance = 0;
  };

  double size = 0;
  double line_height = 0;
  std::array<Glyph, 128> glyphs;

  const Glyph& glyph(char c) const { return glyphs[static_cast<unsigned char>(c) % glyphs.size()]; }
};

/// Sprite geometry, sheet and font metrics and sound lengths. It never changes, so games may share one.
class Assets {
 public:
  /// Both arguments must outlive it. Look at error() before using it.
  Assets(const Catalogue& catalogue, const AssetFiles& files);

  const std::string& error() const { return error_; }
  const Catalogue& catalogue() const { return catalogue_; }
  const AssetFiles& files() const { return files_; }

  const SpriteInfo& sprite(Sprite id) const { return sprites_[index_of(id)]; }
  const FontInfo& font(Font id) const { return fonts_[index_of(id)]; }
  const SoundInfo& sound(Sound id) const { return sounds_[index_of(id)]; }
  const std::vector<Page>& pages() const { return pages_; }
  const std::vector<PictureCut>& cuts() const { return cuts_; }
  /// Whether no texel of the picture, nor any that filtering reaches from it, lets anything show through.
  bool solid(const Picture& picture) const;
  const std::vector<SoundInfo>& sounds() const { return sounds_; }

  /// Also finds the sprites that only data files name, such as scenery.
  std::optional<Sprite> find_sprite(std::string_view name) const;

 private:
  void read_geometry(DataFile& file);
  void read_sheet(DataFile& file);
  /// A list for each picture of the sprite, of the texels of each cut and whether it is solid.
  void read_cuts(DataFile& file, const Value& list, SpriteInfo& sprite);
  void read_font(DataFile& file, const Value& entry, std::size_t first_page);
  void read_sounds(DataFile& file);
  Picture read_picture(DataFile& file, const Value& where, const double* row, double scale,
                       std::size_t first_page) const;
  void measure_pages();
  /// Names something that the catalogue lists but the files lack.
  std::string first_gap() const;

  const Catalogue& catalogue_;
  const AssetFiles& files_;
  std::vector<SpriteInfo> sprites_;
  std::vector<FontInfo> fonts_;
  std::vector<SoundInfo> sounds_;
  std::vector<Page> pages_;
  std::vector<PictureCut> cuts_;
  std::string error_;
};

}  // namespace engine
