#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/draw_list.h"
#include "engine/hidden_paint.h"

namespace engine {

struct Style {
  double scale = 1;  ///< Multiplies both of the next two.
  double scale_x = 1;
  double scale_y = 1;
  double angle = 0;
  Color tint = kWhite;
  double alpha = 1;
};

enum class Align { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

/// One colour, or a gradient between the corners of a text.
struct Paint {
  constexpr Paint(Color all = kWhite) : Paint(all, all) {}  // NOLINT(google-explicit-constructor)
  constexpr Paint(Color top, Color bottom) : Paint(top, top, bottom, bottom) {}
  constexpr Paint(Color top_left, Color top_right, Color bottom_right, Color bottom_left)
      : corners{top_left, top_right, bottom_right, bottom_left} {}

  std::array<Color, 4> corners;
};

struct TextStyle {
  Font font{};
  Paint color;
  Align align = Align::Left;
  VAlign valign = VAlign::Top;
  std::optional<Point> shadow;  ///< The offset of a black copy drawn first.
  double alpha = 1;
  double wrap = 0;         ///< 0: no wrapping.
  double row_spacing = 0;  ///< 0: the font's own.
};

/// A corner of a free-form piece of a sprite.
struct MappedCorner {
  Point at;
  Point from;  ///< In the sprite, about its origin; it must lie on the painted part.
  Color tint = kWhite;
  double alpha = 1;
};

/// A quad as it lies in the room, so that it can be shown at any view without being drawn again.
struct KeptQuad {
  Quad quad;                ///< Its corners' places on the screen are filled in whenever it is shown.
  std::array<Point, 4> at;  ///< Its corners in the room.
};

/// Turns drawing calls into the quads of a DrawList, leaving out what cannot be seen.
class Canvas {
 public:
  /// Starts on the screen layer.
  Canvas(const Assets& assets, DrawList& list);

  /// From now on, coordinates are such that `area` fills the screen.
  void show(const Rect& area);
  void set_layer_size(Size size) { show({0, 0, size.width, size.height}); }
  const Rect& area() const { return area_; }
  const Assets& assets() const { return assets_; }

  /// Frames wrap around the sprite's count.
  void sprite(Sprite id, double frame, double x, double y, const Style& style = {});
  /// False when sprite() would show nothing of this sprite at x, at that scale and alpha, as it cannot
  /// lie across the area: the first test that sprite() makes, for a caller who can make it cheaper.
  bool may_show(Sprite id, double x, Point scale, double alpha) const;
  /// Repeats a sprite across and down over the whole area, one copy having its origin at (x, y).
  void tiled(Sprite id, double frame, double x, double y);
  void mapped(Sprite id, double frame, const std::array<MappedCorner, 4>& corners);

  void rectangle(double left, double top, double right, double bottom, Color color, double alpha = 1);
  void rounded_rectangle(double left, double top, double right, double bottom, Color color, double alpha = 1,
                         double radius = 8);
  /// Covers the whole area.
  void fill(Color color, double alpha = 1);

  /// "#" and line breaks start a new row.
  void text(std::string_view text, double x, double y, const TextStyle& style);
  Size measure(std::string_view text, Font font) const;

  /// From now on, until `kept` is null, what is drawn goes into `kept` instead, whole, wherever it lies.
  void keep_in(std::vector<KeptQuad>* kept) { kept_ = kept; }
  /// Shows kept quads in the current area, exactly as if they were drawn now.
  void show(std::span<const KeptQuad> kept);
  /// The list's length, to be handed to drawn_since() later.
  std::size_t mark() const { return list_.size(); }
  /// What has been added to the list since the mark; good until the next drawing call.
  std::span<const Quad> drawn_since(std::size_t mark) const {
    return std::span(list_).subspan(std::min(mark, list_.size()));
  }
  /// From now on, notes in `large` where each quad that covers at least kLargeQuad of the screen lies in the
  /// list, for leave_out_hidden().
  void note_large_in(std::vector<std::size_t>* large) { large_ = large; }
  /// From now on, notes in `covers` what cover() is told, for leave_out_hidden().
  void note_covers_in(std::vector<Cover>* covers) { covers_ = covers; }
  /// Tells that the quads drawn since `from`, a mark(), fill the rectangle with opaque paint between them, to
  /// their edges. Only those on the screen, of a size worth looking at, are noted.
  void cover(std::size_t from, double left, double top, double right, double bottom);
  /// How many covers it has noted, to be handed to covers_since() later.
  std::size_t covers_noted() const { return covers_ ? covers_->size() : 0; }
  /// Those noted since then, from a mark() on, to be noted again by cover_again() with the same quads.
  std::vector<Cover> covers_since(std::size_t noted, std::size_t mark) const;
  /// Notes covers again, for quads repeated from the mark on.
  void cover_again(std::span<const Cover> covers, std::size_t mark);
  /// Adds quads that were drawn earlier for the same area.
  void repeat(std::span<const Quad> quads) { list_.insert(list_.end(), quads.begin(), quads.end()); }

 private:
  static Vertex tinted(Color color, double alpha);
  /// The part of sprite() that only a picture in view needs.
  void placed_sprite(const Picture& picture, Point origin, Point scale, const Style& style);
  void plain(const std::array<Point, 4>& corners, Color color, double alpha);
  void textured(const Picture& picture, std::array<Vertex, 4> corners, const std::array<Point, 4>& at);
  void add(const Quad& quad, const std::array<Point, 4>& at);
  /// Leaves out what lies off the screen, and gives the area of the box round what it placed, else 0.
  float place(const Quad& quad, const std::array<Point, 4>& at);
  /// The same for a plain quad or a picture that is cut up, which alone may hide other paint or be hidden:
  /// the rest is small. Of the picture, what lies outside its cuts is left out.
  void place_noted(const Quad& quad, const std::array<Point, 4>& at, std::span<const PictureCut> cuts,
                   bool opaque);

  const Assets& assets_;
  DrawList& list_;
  Rect area_;
  Point zoom_;
  std::vector<KeptQuad>* kept_ = nullptr;
  std::vector<std::size_t>* large_ = nullptr;
  std::vector<Cover>* covers_ = nullptr;
};

}  // namespace engine
