#pragma once

#include <deque>
#include <pugixml.hpp>

#include "bake/image.h"
#include "bake/mark.h"

// The SVG pieces of a sheet, and drawing marks with them.

namespace bake {

class Pieces {
 public:
  void load(const fs::path& file);
  void share_style_of(const Pieces& other) { style_ += other.style_; }
  /// Safe to call from several threads at once.
  Image render(const Mark& root, int width, int height) const;

 private:
  class Document;

  void index(pugi::xml_node parent);

  std::deque<pugi::xml_document> files_;
  std::map<std::string, pugi::xml_node> by_id_;
  std::string style_;
};

}  // namespace bake
