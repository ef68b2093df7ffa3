/*
 * Wraps toml++ in checked readers that report a wrong value with its file and line. Each reader
 * either returns a value of the right type or throws through fail, so callers need no checks of
 * their own. Nodes are handed out as pointers and references into the parsed document, which must
 * outlive them.
 */
#include "bake/source.h"

#include <algorithm>

namespace bake {
namespace {

std::string place(const toml::source_region& region) {
  return (region.path ? *region.path : "?") + ":" + std::to_string(region.begin.line) + ": ";
}

}  // namespace

// Does not return. The readers below rely on that when they use a value straight after checking
// it.
void fail(const toml::node& where, const std::string& what) { throw Error(place(where.source()) + what); }

toml::table read_toml(const fs::path& file) {
  try {
    return toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    // Syntax errors get the same form as those from fail, so callers have one type to catch.
    throw Error(place(error.source()) + std::string(error.description()));
  }
}

std::vector<fs::path> files_under(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // The extension is compared with its dot, as in ".svg".
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  // Directories are listed in no fixed order, so sorting keeps results the same from run to run.
  std::ranges::sort(files);
  return files;
}

double as_number(const toml::node& node) {
  if (!node.is_number()) fail(node, "expected a number");
  // Whole numbers pass the check too and are converted, so 3 reads as 3.0.
  return node.value_or(0.0);
}

std::string as_string(const toml::node& node) {
  if (!node.is_string()) fail(node, "expected a string");
  return node.as_string()->get();
}

const toml::table& as_table(const toml::node& node) {
  if (!node.is_table()) fail(node, "expected a table");
  return *node.as_table();
}

// Lets a sheet write "a" for ["a"] or leave the key out: null gives an empty list and a single
// node a list of one.
std::vector<const toml::node*> as_list(const toml::node* node) {
  if (!node) return {};
  if (!node->is_array()) return {node};
  std::vector<const toml::node*> items;
  for (const auto& item : *node->as_array()) items.push_back(&item);
  return items;
}

const toml::node& required(const toml::table& table, std::string_view key) {
  if (!table.contains(key)) fail(table, "'" + std::string(key) + "' is missing");
  return *table.get(key);
}

// The fallback is for a missing key only; a value of the wrong type still fails.
double number_or(const toml::table& table, std::string_view key, double fallback) {
  return table.contains(key) ? as_number(*table.get(key)) : fallback;
}

std::vector<double> numbers(const toml::node& node, std::size_t count) {
  std::vector<double> values;
  for (const auto* item : as_list(&node)) values.push_back(as_number(*item));
  if (values.size() != count) fail(node, "expected " + std::to_string(count) + " numbers");
  return values;
}

// Sorted by name and not in the order of the file. A missing table counts as an empty one.
std::map<std::string, const toml::node*> entries(const toml::table& table, std::string_view key) {
  std::map<std::string, const toml::node*> found;
  if (table.contains(key)) {
    for (const auto& [name, node] : as_table(*table.get(key))) found.emplace(name.str(), &node);
  }
  return found;
}

// Makes a misspelt key an error at its own line, where it would otherwise be ignored.
void allow_keys(const toml::table& table, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, node] : table) {
    if (std::ranges::find(keys, key.str()) == keys.end()) {
      fail(node, "unknown key '" + std::string(key.str()) + "'");
    }
  }
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // Continues behind the inserted text, so a replacement that contains `from` is not replaced
  // again: "a" to "aa" turns "aba" into "aabaa" and stops.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace bake
