/*
 * Turns a room's file, with the kits it includes, into a RoomPlan. One RoomReader goes through all
 * of these files and gathers terrain cells, placements, legends and settings in its members, so a
 * file can use what its kits define. Kits are read before the rest of the file that includes them,
 * which lets that file override them. A legend symbol is worked out once, relative to a cell, and
 * copied to each grid cell that shows it. The first error ends the reading; terrain and creation
 * order are settled only when there is none.
 */
#include "engine/room_plan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "engine/draw_list.h"
#include "engine/registry.h"

namespace engine {
namespace {

constexpr int kCell = Terrain::kCell;
constexpr int kMostCells = 3000;
// The room itself is at nesting 0, so a chain of four kits below it can be read, and the fourth
// may not include another.
constexpr int kDeepestInclude = 4;
constexpr double kLargestScale = 1000;

constexpr std::string_view kShapeNames[] = {"empty",  "full",    "up",        "down",
                                            "up_low", "up_high", "down_high", "down_low"};

/// What a room may say of any thing it places. A listed thing also says where it stands.
constexpr std::string_view kThingKeys[] = {"type",  "anchor", "offset", "cells", "sprite",
                                           "frame", "depth",  "scale",  "flip"};
constexpr std::string_view kPlaceKeys[] = {"cell", "at"};

enum class Anchor { Floor, Foot, Centre, Ceiling, Corner };
// A name's position is all that read_name() has to tell the anchor by, so the order must stay that
// of the enum.
constexpr std::string_view kAnchorNames[] = {"floor", "foot", "centre", "ceiling", "corner"};

/// What one character of a grid stands for. Positions are relative to the cell's top-left corner.
struct Symbol {
  // Without a value the symbol leaves the terrain alone, which is not the same as naming the shape
  // "empty".
  std::optional<Terrain::Shape> shape;
  std::string material;
  std::vector<Placement> things;
};

using Legend = std::map<char, Symbol>;

// Kept until all files are read, because the terrain's extent and usual material are not known
// before.
struct GroundCell {
  int column;
  int row;
  Terrain::Shape shape;
  std::string material;
};

/// Where an origin must be for a mask to sit in the cell at (0, 0) as the anchor says.
Point anchored(Anchor anchor, const Box& mask, Point scale) {
  // The mask's right and bottom pixels belong to it, hence the + 1. A negative scale swaps the
  // edges and minmax puts them back in order: a mask from 2 to 9 spans 2 to 10 at scale 1, and -10
  // to -2 at scale -1.
  const auto [left, right] = std::minmax({mask.left * scale.x, (mask.right + 1) * scale.x});
  const auto [top, bottom] = std::minmax({mask.top * scale.y, (mask.bottom + 1) * scale.y});
  // If a cell were 16 wide, those two spans would give 2 and 14, and the mask would cover 4 to 12
  // either way. Rounding down keeps the origin on a whole pixel.
  const double centred = std::floor((kCell - left - right) / 2);
  switch (anchor) {
    case Anchor::Floor: return {centred, kCell - bottom};
    // The mask plays no part here: the origin itself goes to the middle of the cell's bottom edge.
    case Anchor::Foot: return {kCell / 2.0, kCell};
    case Anchor::Centre: return {centred, std::floor((kCell - top - bottom) / 2)};
    case Anchor::Ceiling: return {centred, -top};
    case Anchor::Corner: return {-left, -top};
  }
  return {};
}

Point read_point(DataFile& file, const Value& value, double low, double high) {
  const auto both = file.numbers(value, 2, low, high);
  return {both[0], both[1]};
}

template <class Id>
Id read_name(DataFile& file, const Value& value, std::span<const std::string_view> names, const char* what) {
  const auto id = find_name<Id>(names, file.text(value));
  // The failure is noted in the file and a default Id returned, so callers can go on until the
  // next check of ok().
  if (!id) file.fail(value, std::string("unknown ") + what + " '" + value.text + "'");
  return id.value_or(Id{});
}

bool contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// A grid's character for a message, shown with its code when it is not plain ASCII.
std::string describe(std::string_view cells) {
  const auto character = first_character(cells);
  std::string shown = "'" + printable(cells.substr(0, character ? character->size : 1)) + "'";
  if (!character || character->code < 0x80) return shown;
  // The highest code point, 10FFFF, needs 11 characters and the closing zero, so 16 are enough.
  std::array<char, 16> code{};
  std::snprintf(code.data(), code.size(), " (U+%04X)", static_cast<unsigned>(character->code));
  return shown + code.data();
}

Placement moved(Placement thing, double dx, double dy) {
  thing.at = {thing.at.x + dx, thing.at.y + dy};
  return thing;
}

// Good for one read() only: the plan is moved out at the end, and the other members keep what they
// gathered.
class RoomReader {
 public:
  RoomReader(const Assets& assets, const Registry& registry) : assets_(assets), registry_(registry) {}

  RoomPlan read(const std::string& path) {
    // Set before reading, so that a view given by a kit or the room replaces it.
    plan_.view = kScreen;
    plan_.settings.kind = Value::Kind::Table;
    DataFile file(assets_.files(), path);
    read_file(file, 0);
    if (plan_.error.empty()) assemble();
    return std::move(plan_);
  }

 private:
  void read_file(DataFile& file, int nesting) {
    if (file.ok()) read_contents(file, nesting);
    // A kit's error gets here before that of the file including it, and the earlier one is kept.
    if (plan_.error.empty()) plan_.error = file.error();
  }

  /// A kit is read once, or its things would be there twice.
  void include(DataFile& file, const Value& kit, int nesting) {
    const std::string& name = file.text(kit);
    if (nesting == kDeepestInclude) return file.fail(kit, "kits include one another too deeply");
    if (name.find_first_of("/\\.") != std::string::npos)
      return file.fail(kit, "a kit is named without a path");
    // A kit still being read is in both lists, so this test must come first to give the more exact
    // message.
    if (contains_kit(including_, name)) return file.fail(kit, "kit '" + name + "' includes itself");
    if (contains_kit(included_, name)) return file.fail(kit, "kit '" + name + "' is included twice");
    DataFile kit_file(assets_.files(), "rooms/kits/" + name + ".toml");
    if (!kit_file.found()) return file.fail(kit, "there is no kit '" + name + "' in rooms/kits");
    // Noted before the kit is read, so that kits nested inside it are checked against it too.
    included_.push_back(name);
    including_.push_back(name);
    read_file(kit_file, nesting + 1);
    including_.pop_back();
  }

  static bool contains_kit(const std::vector<std::string>& kits, const std::string& name) {
    return std::find(kits.begin(), kits.end(), name) != kits.end();
  }

  void read_contents(DataFile& file, int nesting) {
    const Value& root = file.root();
    file.allow_only(root, {"include", "size", "view", "follow", "first", "settings", "legend", "legends",
                           "grid", "things"});
    const auto each = [&](std::string_view key, auto read_one) {
      const Value* list = root.find(key);
      if (!list) return;
      for (const Value& item :
           key.starts_with("legend") || key == "settings" ? file.table(*list) : file.list(*list)) {
        // An error inside a kit lands in plan_.error while the including file stays ok, so both
        // are tested.
        if (file.ok() && plan_.error.empty()) read_one(item);
      }
    };

    // Must stay first: the kits' legends have to exist before this file's grids use them, and
    // later values replace the kits'.
    each("include", [&](const Value& kit) { include(file, kit, nesting); });
    if (const Value* size = root.find("size")) size_ = read_size(file, *size);
    if (const Value* view = root.find("view")) plan_.view = read_size(file, *view);
    if (const Value* follow = root.find("follow")) plan_.follow = read_type(file, *follow);
    each("first", [&](const Value& type) { first_.push_back(read_type(file, type)); });
    each("settings", [&](const Value& setting) {
      // A later setting replaces the whole earlier one of the same key, so each key is there once.
      std::erase_if(plan_.settings.items, [&](const Value& old) { return old.key == setting.key; });
      plan_.settings.items.push_back(setting);
    });
    each("legend", [&](const Value& entry) { read_symbol(file, entry, legends_[""]); });
    each("legends", [&](const Value& named) {
      for (const Value& entry : file.table(named)) read_symbol(file, entry, legends_[named.key]);
    });
    each("grid", [&](const Value& block) { read_block(file, block); });
    each("things", [&](const Value& thing) { read_listed(file, thing); });
  }

  static Size read_size(DataFile& file, const Value& value) {
    const Point sides = read_point(file, value, 1, kMostCells * kCell);
    return {sides.x, sides.y};
  }

  Type read_type(DataFile& file, const Value& value) const {
    return read_name<Type>(file, value, assets_.catalogue().types, "type");
  }

  void read_symbol(DataFile& file, const Value& entry, Legend& legend) const {
    if (entry.key.size() != 1) return file.fail(entry, "a legend key is one ASCII character");
    Symbol symbol;
    // A legend entry may be one table or a list of them; a span over the single one lets the same
    // loop serve both.
    for (const Value& part :
         entry.kind == Value::Kind::List ? std::span(entry.items) : std::span(&entry, 1)) {
      if (const Value* shape = part.find("terrain")) {
        file.allow_only(part, {"terrain", "material"});
        symbol.shape = read_name<Terrain::Shape>(file, *shape, kShapeNames, "terrain shape");
        if (const Value* material = part.find("material")) symbol.material = file.text(*material);
      } else {
        symbol.things.push_back(read_thing(file, part, true, false));
      }
    }
    // Replaces the character's earlier symbol as a whole. Grids already read keep the old one,
    // since their cells were expanded at once.
    legend[entry.key[0]] = std::move(symbol);
  }

  // The type is read first because it decides which further keys are allowed. With in_cell the
  // position starts at the anchor's place in the cell at (0, 0); otherwise it starts at zero and
  // the anchor has no effect.
  Placement read_thing(DataFile& file, const Value& entry, bool in_cell, bool listed) const {
    Placement thing{.type = read_type(file, file.require(entry, "type")), .values = entry};
    for (const Value& item : file.table(entry)) {
      if (!contains(kThingKeys, item.key) && !(listed && contains(kPlaceKeys, item.key)) &&
          !registry_.allows(thing.type, item.key)) {
        const std::string_view type = assets_.catalogue().types[index_of(thing.type)];
        file.fail(item, "unknown key '" + item.key + "' for a " + std::string(type));
      }
    }
    if (const Value* sprite = entry.find("sprite")) {
      thing.sprite = assets_.find_sprite(file.text(*sprite));
      if (!thing.sprite) file.fail(*sprite, "unknown sprite '" + sprite->text + "'");
    }
    if (const Value* frame = entry.find("frame")) thing.frame = file.number(*frame, 0);
    if (const Value* depth = entry.find("depth")) thing.depth = file.integer(*depth);
    if (const Value* scale = entry.find("scale")) {
      thing.scale = read_point(file, *scale, -kLargestScale, kLargestScale);
    }

    // The type's own sprite serves only to find the mask here; thing.sprite stays unset, so
    // nothing is overridden. Without any sprite, the mask counts as one full cell.
    const Sprite sprite = thing.sprite.value_or(registry_[thing.type].sprite);
    const Box mask = sprite == kNoSprite ? Box{0, 0, kCell - 1, kCell - 1} : assets_.sprite(sprite).mask;
    Anchor anchor = Anchor::Floor;
    if (const Value* cells = entry.find("cells")) {
      const Point span = read_point(file, *cells, 0, kMostCells);
      // Stretches the mask over that many cells, in place of any `scale`. With a cell of 16, a
      // mask 32 wide and a span of 3 give 48 / 32 = 1.5.
      thing.scale = {span.x * kCell / mask.width(), span.y * kCell / mask.height()};
      anchor = Anchor::Corner;
    }
    // Comes after `scale` and `cells` to mirror whichever was given, and before anchoring, which
    // needs the final sign.
    if (const Value* flip = entry.find("flip"); flip && file.flag(*flip)) {
      const Point scale = thing.scale.value_or(Point{1, 1});
      thing.scale = {-scale.x, scale.y};
    }
    // Read after `cells`, so that a named anchor wins over the corner chosen there.
    if (const Value* named = entry.find("anchor")) {
      anchor = read_name<Anchor>(file, *named, kAnchorNames, "anchor");
    }
    if (in_cell) thing.at = anchored(anchor, mask, thing.scale.value_or(Point{1, 1}));
    // Added last and in pixels, so neither the scale nor the flip changes it.
    if (const Value* offset = entry.find("offset")) {
      const auto by = file.numbers(*offset, 2);
      return moved(std::move(thing), by[0], by[1]);
    }
    return thing;
  }

  void read_listed(DataFile& file, const Value& entry) {
    const Value* cell = entry.find("cell");
    const Value* place = cell ? cell : entry.find("at");
    const auto at = place ? file.numbers(*place, 2) : std::vector<double>(2);
    // `cell` counts in cells and `at` in pixels; `cell` wins when both are given. With neither,
    // the thing stands at (0, 0).
    const double unit = cell ? kCell : 1;
    listed_.push_back(moved(read_thing(file, entry, cell != nullptr, true), at[0] * unit, at[1] * unit));
  }

  // A block without `at` goes on to the right of the one before it, even one from a kit. After a
  // block 20 wide at column 0, the next starts at column 20 in the same row, and `top` changes
  // only that row.
  void read_block(DataFile& file, const Value& block) {
    file.allow_only(block, {"at", "top", "legend", "rows"});
    const Value* named = block.find("legend");
    if (named && !legends_.contains(file.text(*named))) {
      return file.fail(*named, "unknown legend '" + named->text + "'");
    }
    const Legend& legend = legends_[named ? named->text : ""];
    if (const Value* at = block.find("at")) {
      const Point cell = read_point(file, *at, 0, kMostCells);
      next_column_ = floor_to_int(cell.x);
      next_row_ = floor_to_int(cell.y);
    }
    if (const Value* top = block.find("top")) next_row_ = file.integer(*top, 0, kMostCells);

    const Value& rows = file.require(block, "rows");
    std::string_view text = file.text(rows);
    // The first row sets the width for the block. Without a line break find() gives npos, and the
    // minimum makes that the whole text.
    const std::size_t width = std::min(text.find('\n'), text.size());
    if (next_column_ + width > kMostCells) return file.fail(rows, "the room is too wide");
    int row = 0;
    for (; !text.empty() && file.ok(); ++row) {
      // The text of a multi-line string begins on the line below its key.
      const int line = rows.line + 1 + row;
      const std::string_view cells = text.substr(0, text.find('\n'));
      // The last row may lack a line break, and removing more than is left would be undefined. A
      // closing line break adds no row, as the text is then empty.
      text.remove_prefix(std::min(cells.size() + 1, text.size()));
      if (next_row_ + row >= kMostCells) return file.fail(line, "the room is too high");
      // Legend keys are ASCII, and a row's width is counted in them.
      if (const auto odd =
              std::find_if(cells.begin(), cells.end(), [](char c) { return c < ' ' || c > '~'; });
          odd != cells.end()) {
        return file.fail(line, describe(cells.substr(odd - cells.begin())) + " is not in the legend");
      }
      if (cells.size() != width) {
        return file.fail(line, "this row has " + std::to_string(cells.size()) +
                                   " cells, the block's first has " + std::to_string(width));
      }
      for (std::size_t i = 0; i < width; ++i) {
        read_cell(file, legend, line, cells[i], next_column_ + static_cast<int>(i), next_row_ + row);
      }
    }
    // Only the column moves on; next_row_ stays at the block's top for a neighbour to line up
    // with.
    next_column_ += static_cast<int>(width);
    columns_ = std::max(columns_, next_column_);
    rows_ = std::max(rows_, next_row_ + row);
  }

  void read_cell(DataFile& file, const Legend& legend, int line, char character, int column, int row) {
    // Both characters leave the cell as it is and are never looked up in the legend.
    if (character == '.' || character == ' ') return;
    const auto found = legend.find(character);
    if (found == legend.end()) {
      return file.fail(line, std::string("'") + character + "' is not in the legend");
    }
    const Symbol& symbol = found->second;
    if (symbol.shape) ground_.push_back({column, row, *symbol.shape, symbol.material});
    for (const Placement& thing : symbol.things) {
      // Copies the symbol's placement, which is relative to its cell, and leaves the original for
      // other cells.
      plan_.placements.push_back(moved(thing, column * kCell, row * kCell));
    }
  }

  void assemble() {
    // Without a given size, the room is as large as its grids but never smaller than the view: 160
    // pixels of grid in a view of 320 give 320.
    plan_.size = size_.value_or(Size{std::max<double>(columns_ * kCell, plan_.view.width),
                                     std::max<double>(rows_ * kCell, plan_.view.height)});
    plan_.terrain = Terrain(columns_, rows_);
    const std::string_view usual = plan_.settings.text_or("material", "");
    for (const GroundCell& cell : ground_) {
      plan_.terrain.set(cell.column, cell.row, cell.shape, cell.material.empty() ? usual : cell.material);
    }
    auto& things = plan_.placements;
    // Listed things follow those of the grids, whatever the order of the files.
    things.insert(things.end(), std::make_move_iterator(listed_.begin()),
                  std::make_move_iterator(listed_.end()));
    const auto rank = [&](const Placement& thing) {
      // A type that is not in first_ gets the end and so ranks last. The sort must be stable to
      // keep the order gathered so far among equal ranks.
      return std::find(first_.begin(), first_.end(), thing.type);
    };
    std::stable_sort(things.begin(), things.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  }

  const Assets& assets_;
  const Registry& registry_;
  RoomPlan plan_;
  std::optional<Size> size_;
  std::map<std::string, Legend> legends_;  ///< The main one has no name.
  std::vector<Type> first_;
  std::vector<GroundCell> ground_;
  std::vector<Placement> listed_;
  std::vector<std::string> included_;   ///< Every kit read so far.
  std::vector<std::string> including_;  ///< The kits being read, outermost first.
  // Where the next block starts unless it says otherwise; carried over from file to file.
  int next_column_ = 0;
  int next_row_ = 0;
  // The furthest extent of all blocks so far, which becomes the size of the terrain.
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace

RoomPlan read_room(Room room, const Assets& assets, const Registry& registry) {
  const std::string name(assets.catalogue().rooms[index_of(room)]);
  return RoomReader(assets, registry).read("rooms/" + name + ".toml");
}

}  // namespace engine
