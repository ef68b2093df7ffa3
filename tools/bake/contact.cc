/*
 * Renders a sheet's sprites, crops each one's frames to the area they use and tiles them under its
 * name into a strip, then lets the strips flow in rows onto pages saved as PNG files. strip turns
 * one sprite into an image, and Pages takes these in order, keeping the cursor and the extent of
 * the current page between calls. A page is drawn only when it is finished, so finish_page must be
 * called once more after the last add.
 */
#include "bake/contact.h"

#include <algorithm>
#include <iostream>

#include "bake/atlas.h"

namespace bake {
namespace {

constexpr int kPageWidth = 1600;
constexpr int kPageHeight = 1400;
constexpr int kGap = 4;
constexpr int kLabelHeight = 16;
constexpr int kLetterWidth = 7;
constexpr int kMargin = 6;
constexpr double kLabelSize = 13;
constexpr int kLabelBaseline = 12;

// Shades of the slate that everything is shown on.
constexpr double kBehindFrames = 1;
constexpr double kBetweenFrames = 0.6;

Canvas ground(int width, int height, double shade) {
  Canvas canvas(width, height);
  cairo_set_source_rgb(canvas.pen(), 0.47 * shade, 0.56 * shade, 0.6 * shade);
  cairo_paint(canvas.pen());
  return canvas;
}

/// The part of the canvas that any frame uses.
Rect used_area(const std::vector<Image>& frames) {
  // There must be at least one frame, and the first one's size stands for all. The edges start
  // inside out, so the first visible frame sets all four. On a canvas 64 wide, art at x 10 and 20
  // wide gives left 4 and right 36.
  const int width = frames[0].width, height = frames[0].height;
  int left = width, top = height, right = 0, bottom = 0;
  for (const auto& frame : frames) {
    const Rect art = frame.bounds();
    if (art.width == 0) continue;
    left = std::min(left, std::max(art.x - kMargin, 0));
    top = std::min(top, std::max(art.y - kMargin, 0));
    right = std::max(right, std::min(art.x + art.width + kMargin, width));
    bottom = std::max(bottom, std::min(art.y + art.height + kMargin, height));
  }
  // Right is still 0 when every frame is blank, and then the whole canvas is shown.
  return right > left ? Rect{left, top, right - left, bottom - top} : Rect{0, 0, width, height};
}

/// The mask in green and the origin in pink.
void draw_guides(cairo_t* pen, const Geometry& geometry, const Rect& area, double zoom) {
  // Moves the pen for good, so the frame has to be painted first. The half puts one-pixel lines on
  // pixel centres, where they stay sharp.
  cairo_translate(pen, geometry.origin[0] * zoom - area.x + 0.5, geometry.origin[1] * zoom - area.y + 0.5);
  cairo_set_line_width(pen, 1);
  if (const auto& mask = geometry.mask; !mask.empty()) {
    cairo_set_source_rgba(pen, 0.3, 1, 0.4, 0.45);
    // The mask's right and bottom are its last texels, hence the + 1, and the - 1 keeps the line
    // on them: 0 to 7 at zoom 2 gives 15, from the centre of the first pixel to that of the
    // sixteenth.
    cairo_rectangle(pen, mask[0] * zoom, mask[1] * zoom, (mask[2] - mask[0] + 1) * zoom - 1,
                    (mask[3] - mask[1] + 1) * zoom - 1);
    cairo_stroke(pen);
  }
  cairo_set_source_rgba(pen, 1, 0.2, 0.8, 0.8);
  cairo_rectangle(pen, -1, -1, 2, 2);
  cairo_stroke(pen);
}

/// A sprite's name above its frames.
Image strip(const Sheet& sheet, const Sheet::Sprite& sprite, double zoom) {
  const auto frames = sheet.render(sprite, zoom);
  const Rect area = used_area(frames);
  const int count = static_cast<int>(frames.size());
  // With an area 196 wide, 1600 / 200 gives 8 columns, and 20 frames take (20 + 7) / 8 = 3 rows.
  const int columns = std::clamp(kPageWidth / (area.width + kGap), 1, count);
  const int rows = (count + columns - 1) / columns;
  const auto canvas = ground(
      std::max(columns * (area.width + kGap), static_cast<int>(sprite.name.size()) * kLetterWidth) + kGap,
      kLabelHeight + rows * (area.height + kGap), kBetweenFrames);
  cairo_set_source_rgb(canvas.pen(), 1, 1, 1);
  cairo_select_font_face(canvas.pen(), "Cabin", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas.pen(), kLabelSize);
  cairo_move_to(canvas.pen(), 1, kLabelBaseline);
  cairo_show_text(canvas.pen(), sprite.name.c_str());
  for (int i = 0; i < count; ++i) {
    const auto cell = ground(area.width, area.height, kBehindFrames);
    cell.paint(frames[i], -area.x, -area.y);
    draw_guides(cell.pen(), sprite.geometry, area, zoom);
    canvas.paint(cell.image(), i % columns * (area.width + kGap),
                 kLabelHeight + i / columns * (area.height + kGap));
  }
  return canvas.image();
}

/// Lays strips out like words on a page.
class Pages {
 public:
  explicit Pages(fs::path stem) : stem_(std::move(stem)) { remove_pages(stem_); }

  void add(Image image) {
    // A strip that would cross the right edge opens a row under the tallest strip so far. One
    // wider than the page still goes in, alone on its row, and the page grows to fit.
    if (x_ > 0 && x_ + image.width > kPageWidth) {
      x_ = 0;
      y_ = height_;
    }
    // Finishing resets the cursor, so the place must be worked out after this.
    if (y_ > 0 && y_ + image.height > kPageHeight) finish_page();
    const Rect place{x_, y_, image.width, image.height};
    x_ += image.width;
    width_ = std::max(width_, x_);
    height_ = std::max(height_, y_ + image.height);
    strips_.emplace_back(std::move(image), place);
  }

  void finish_page() {
    if (strips_.empty()) return;
    const auto canvas = ground(width_, height_, kBetweenFrames);
    for (const auto& [image, place] : strips_) canvas.paint(image, place.x, place.y);
    const std::string file = stem_.string() + "_" + std::to_string(page_++) + ".png";
    write_png(file, canvas.image());
    std::cout << file << '\n';
    strips_.clear();
    x_ = y_ = width_ = height_ = 0;
  }

 private:
  fs::path stem_;
  std::vector<std::pair<Image, Rect>> strips_;
  int page_ = 0, x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace

void write_contact_sheets(const Sheet& sheet, const fs::path& stem, const ContactOptions& options) {
  Pages pages(stem);
  for (const auto* list : {&sheet.sprites(), &sheet.images()}) {
    for (const auto& sprite : *list) {
      const auto named = [&](const std::string& part) { return sprite.name.find(part) != std::string::npos; };
      if (options.only.empty() || std::ranges::any_of(options.only, named)) {
        pages.add(strip(sheet, sprite, options.zoom));
      }
    }
  }
  pages.finish_page();
}

}  // namespace bake
