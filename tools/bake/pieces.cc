/*
 * Loads the SVG files of a sheet and draws a tree of marks with them. Loading records each node
 * that has an id, and rendering builds a small SVG of just the pieces in use, which librsvg then
 * draws. Inside that document, placing a piece copies it, and dressing the copy rewrites its
 * references, which in turn copies whatever they point to. The index holds handles into the loaded
 * files, so those must outlive it. Rendering only reads the loaded pieces and keeps its working
 * state in a document of its own.
 */
#include "bake/pieces.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace bake {
namespace {

constexpr std::string_view kUrl = "url(#";
constexpr std::string_view kNotInherited[] = {"xmlns", "viewBox", "width", "height", "id", "version"};
constexpr const char* kPlacesGradient[] = {
    "cx", "cy", "r", "fx", "fy", "gradientUnits", "gradientTransform", "href", "xlink:href"};
constexpr double kFlat = 1e-6;

// Size and identity belong to the file as a whole, and names with a colon are namespaces or editor
// data; the rest, such as `fill`, has to follow a piece out of its file.
bool is_inherited(std::string_view name) {
  return name.find(':') == std::string_view::npos &&
         std::ranges::find(kNotInherited, name) == std::end(kNotInherited);
}

// SVG lists the two columns of the matrix first and the offset last, hence xx, yx, xy, yy, x0, y0.
std::string to_svg(const cairo_matrix_t& m) {
  std::ostringstream out;
  out << "matrix(" << m.xx << ' ' << m.yx << ' ' << m.xy << ' ' << m.yy << ' ' << m.x0 << ' ' << m.y0 << ')';
  return out.str();
}

/// Replaces colours in one pass, so that a skin can exchange two of them.
std::string recoloured(std::string value, const Skin& skin) {
  for (std::size_t at = value.find('#'); at != std::string::npos; at = value.find('#', at + 1)) {
    // A colour ends at a separator or at the end of the value, so "fill:#fff;stroke:#000" yields
    // "#fff" and then "#000". The match is on exact text, so "#FFF" is a different key.
    const std::size_t size = std::min(value.find_first_of("; )", at), value.size()) - at;
    if (const auto found = skin.recolour.find(value.substr(at, size)); found != skin.recolour.end()) {
      value.replace(at, size, found->second);
    }
  }
  return value;
}

}  // namespace

/// The SVG of one frame. It holds only what the frame uses, with a copy of each piece for each skin.
class Pieces::Document {
 public:
  Document(const Pieces& pieces, const Mark& root, int width, int height) : pieces_(pieces) {
    auto svg = xml_.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    svg.append_attribute("width") = width;
    svg.append_attribute("height") = height;
    // Must exist before the style and the marks are handled, since both may add copies to it.
    defs_ = svg.append_child("defs");
    // The style is shared by all copies, so what it refers to is taken without a skin.
    svg.append_child("style").text() = relinked(pieces.style_, {}).c_str();
    draw(svg, root);
  }

  std::string text() const {
    std::ostringstream out;
    xml_.save(out, "", pugi::format_raw);
    return out.str();
  }

 private:
  void draw(pugi::xml_node parent, const Mark& mark) {
    const auto& m = mark.matrix;
    // This drops the children too, and comes before any piece is looked up or copied.
    if (mark.opacity <= 0 || std::abs(m.xx * m.yy - m.xy * m.yx) < kFlat) return;
    auto group = parent.append_child("g");
    group.append_attribute("transform") = to_svg(m).c_str();
    if (mark.opacity < 1) group.append_attribute("opacity") = mark.opacity;
    if (!mark.piece.empty()) {
      group.append_child("use").append_attribute("href") = ("#" + define(mark.piece, mark.skin)).c_str();
    }
    for (const auto& child : mark.children) draw(group, child);
  }

  /// Copies what `id` stands for in this skin into the document, once, and returns the copy's id.
  std::string define(std::string id, const Skin& skin) {
    // A replacement may be drawn on top of the piece it replaces.
    if (const auto swap = skin.swap.find(id); swap != skin.swap.end() && !open_.contains(swap->second)) {
      // Say hat is swapped for crown and crown itself uses hat. Crown is open while its copy is
      // dressed, so the inner hat stays a hat instead of leading back to crown.
      id = swap->second;
    }
    // Swapping a piece for an empty id hides it: ids in the document end in a number, so nothing
    // answers to this one.
    if (id.empty()) return "hidden";
    const auto& by_id = (skin.lender ? *skin.lender : pieces_).by_id_;
    const auto source = by_id.find(id);
    if (source == by_id.end()) throw Error("no piece has the id '" + id + "'");

    // Skins are compared by value, so marks with equal skins share copies. The lender is part of
    // the skin, which keeps equal ids from two sheets apart.
    const auto number = std::ranges::find(skins_, skin) - skins_.begin();
    if (number == std::ssize(skins_)) skins_.push_back(skin);
    std::string copy_id = id + "-" + std::to_string(number);
    // The id is recorded before the copy is dressed, so a piece that refers back to itself finds
    // it here and the recursion ends.
    if (defined_.insert(copy_id).second) {
      open_.insert(id);
      auto copy = defs_.append_copy(source->second);
      dress(copy, skin);
      // Has to follow dress, which removes the id that came with the source.
      copy.append_attribute("id") = copy_id.c_str();
      open_.erase(id);
    }
    return copy_id;
  }

  // Adapts a copied node and all below it to the skin. Inner ids are dropped so that several
  // copies can't clash; a reference to an inner node gets a copy of its own through define.
  void dress(pugi::xml_node node, const Skin& skin) {
    if (node.type() == pugi::node_pcdata) {
      std::string text = node.value();
      for (const auto& [slot, label] : skin.texts) text = replace_all(text, slot, label);
      node.set_value(text.c_str());
      return;
    }
    node.remove_attribute("id");
    for (auto attribute : node.attributes()) {
      const std::string value = attribute.value();
      if (value.find('#') == std::string::npos) continue;
      const bool link = std::string_view(attribute.name()).ends_with("href");
      // For example, "#hat" becomes "#hat-0" and "url(#glow)" becomes "url(#glow-0)".
      attribute =
          (link ? "#" + define(value.substr(1), skin) : relinked(recoloured(value, skin), skin)).c_str();
    }
    // Needs the rewritten fill, because it searches for the gradient under the id of its copy.
    fit_glow(node);
    for (auto child : node.children()) {
      // A swapped part inside a piece becomes a reference to its own id, which the dress call
      // below sends through define, where the swap happens. The attributes of the part, a
      // transform among them, do not carry over.
      if (const std::string id = child.attribute("id").value(); skin.swap.contains(id)) {
        child.remove_children();
        child.remove_attributes();
        child.set_name("use");
        child.append_attribute("href") = ("#" + id).c_str();
      }
      dress(child, skin);
    }
  }

  /// librsvg overestimates the box of a turned shape, so a glow would stop short with a hard rim. This
  /// gives a circle or an ellipse a copy of its radial gradient that needs no box.
  void fit_glow(pugi::xml_node shape) {
    const std::string fill = shape.attribute("fill").value();
    const double rx = shape.attribute("rx").as_double(shape.attribute("r").as_double());
    const double ry = shape.attribute("ry").as_double(rx);
    // A rect is left out because its `rx` rounds the corners and is no radius of the shape.
    if (!fill.starts_with(kUrl) || rx <= 0 || std::string_view(shape.name()) == "rect") return;
    std::string id = fill.substr(kUrl.size(), fill.find(')') - kUrl.size());
    const auto gradient = defs_.find_child_by_attribute("radialGradient", "id", id.c_str());
    // Only a gradient that fills the box by default can be rebuilt from the radii; one that places
    // itself is left alone.
    if (!gradient ||
        std::ranges::any_of(kPlacesGradient, [&](auto name) { return !!gradient.attribute(name); })) {
      return;
    }

    auto fitted = defs_.append_copy(gradient);
    id += "-" + std::to_string(fitted_count_++);
    fitted.attribute("id") = id.c_str();
    fitted.append_attribute("gradientUnits") = "userSpaceOnUse";
    // Maps the unit circle onto the shape. An ellipse at 20, 10 with radii 8 and 4 gives matrix(8
    // 0 0 4 20 10), where the default gradient would lie.
    fitted.append_attribute("gradientTransform") =
        to_svg({rx, 0, 0, ry, shape.attribute("cx").as_double(), shape.attribute("cy").as_double()}).c_str();
    fitted.append_attribute("cx") = 0;
    fitted.append_attribute("cy") = 0;
    fitted.append_attribute("r") = 1;
    shape.attribute("fill") = ("url(#" + id + ")").c_str();
  }

  // Points each url(#...) in the value at a copy made for this skin. The search goes on from the
  // new id, so several references in one value are handled.
  std::string relinked(std::string value, const Skin& skin) {
    for (std::size_t at = value.find(kUrl); at != std::string::npos; at = value.find(kUrl, at)) {
      at += kUrl.size();
      const std::size_t size = value.find(')', at) - at;
      value.replace(at, size, define(value.substr(at, size), skin));
    }
    return value;
  }

  const Pieces& pieces_;
  pugi::xml_document xml_;
  pugi::xml_node defs_;
  // A skin's position here is the number at the end of its copies' ids.
  std::vector<Skin> skins_;
  std::set<std::string> defined_;
  // Source ids whose copies are being dressed right now.
  std::set<std::string> open_;
  int fitted_count_ = 0;
};

void Pieces::load(const fs::path& file) {
  // A deque leaves its earlier documents in place as it grows, so the nodes already indexed stay
  // valid.
  auto& xml = files_.emplace_back();
  if (const auto result = xml.load_file(file.c_str()); !result) {
    // The parser reports only a byte offset, so the text before it is read again to count its
    // lines.
    std::string before(static_cast<std::size_t>(result.offset), ' ');
    std::ifstream(file).read(before.data(), result.offset);
    const auto line = std::ranges::count(before, '\n') + 1;
    throw Error(file.string() + ":" + std::to_string(line) + ": " + result.description());
  }
  const auto svg = xml.document_element();
  // Copied pieces leave the root element behind, so its attributes are put on each piece that
  // doesn't set them itself.
  const auto inherit = [&](pugi::xml_node piece) {
    for (const auto attribute : svg.attributes()) {
      if (is_inherited(attribute.name()) && !piece.attribute(attribute.name())) piece.append_copy(attribute);
    }
  };
  for (auto group : svg.children("g")) {
    // The transform only says where the piece sits in its source file; marks do the placing.
    group.remove_attribute("transform");
    inherit(group);
  }
  for (const auto defs : svg.children("defs")) {
    for (const auto piece : defs.children()) inherit(piece);
  }
  index(svg);
}

void Pieces::index(pugi::xml_node parent) {
  for (const auto node : parent.children()) {
    if (std::string_view(node.name()) == "style") style_ += node.text().get();
    // A later node with the same id replaces the earlier one, also across files.
    if (const auto id = node.attribute("id")) by_id_[id.value()] = node;
    index(node);
  }
}

Image Pieces::render(const Mark& root, int width, int height) const {
  const std::string svg = Document(*this, root, width, height).text();
  const Canvas canvas(width, height);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  if (auto* handle =
          rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error)) {
    rsvg_handle_render_document(handle, canvas.pen(), &viewport, &error);
    g_object_unref(handle);
  }
  if (error) {
    // The text is copied first because g_error_free releases it.
    const std::string message = error->message;
    g_error_free(error);
    throw Error(message);
  }
  return canvas.image();
}

}  // namespace bake
