/*
 * For each cell of a page, paints the stone's silhouette and a label, and over them the coloured
 * picture and the name once the globals say that the stone is held. Cells and kStones are paired
 * by index, so both must keep the same order and length.
 */
#include "common/stone_cells.h"

namespace velthorn {
namespace {

constexpr double kNameDrop = 50;  ///< Below the label.
constexpr Point kShadow{2, 1};

struct Stone {
  int Globals::*count;  ///< Null for the three combined.
  std::string_view name;
  Sprite picture;
  int frame = 0;

  // The count must be exactly 1 for the stone to be held: 0 and 2 both leave just the silhouette
  // and the label. The combined entry asks holds_all_stones() instead.
  bool held(const Globals& globals) const { return count ? globals.*count == 1 : globals.holds_all_stones(); }
};

constexpr Stone kStones[] = {
    {&Globals::InfinityStoneLava, "LAVA", Sprite::spr_Infinity_Stone_GUI},
    {&Globals::InfinityStoneMetal, "METAL", Sprite::spr_Infinity_Stone_Metal_GUI},
    {&Globals::InfinityStoneIce, "ICE", Sprite::spr_Infinity_Stone_Ice_GUI},
    {nullptr, "ULTIMATE", Sprite::spr_Infinity_Stone_GUI, 1},
};

}  // namespace

void draw_stone_cells(Canvas& canvas, const StoneCells& cells, const Globals& globals) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const StoneCell& cell = cells[i];
    const Stone& stone = kStones[i];
    canvas.sprite(Sprite::spr_Infinity_Stone_GUI, 0, cell.socket.x, cell.socket.y, kSilhouette);
    canvas.text("Infinity#Stone", cell.label.x, cell.label.y,
                {.font = Font::fnt, .align = Align::Centre, .shadow = kShadow});
    if (!stone.held(globals)) continue;
    canvas.sprite(stone.picture, stone.frame, cell.stone.x, cell.stone.y);
    // On the slot that the page's picture has for it.
    canvas.text(stone.name, cell.label.x, cell.label.y + kNameDrop,
                {.font = Font::font, .color = cell.name_colors, .align = Align::Centre, .shadow = kShadow});
  }
}

}  // namespace velthorn
