#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading source files, with errors that say where the fault is.

namespace bake {

namespace fs = std::filesystem;

using Error = std::runtime_error;

[[noreturn]] void fail(const toml::node& where, const std::string& what);

toml::table read_toml(const fs::path& file);
/// The files of `folder` and its subfolders that end in `extension`, sorted.
std::vector<fs::path> files_under(const fs::path& folder, std::string_view extension);

double as_number(const toml::node& node);
std::string as_string(const toml::node& node);
const toml::table& as_table(const toml::node& node);
/// The items of an array, a lone value as a list of one, or nothing for null.
std::vector<const toml::node*> as_list(const toml::node* node);

const toml::node& required(const toml::table& table, std::string_view key);
double number_or(const toml::table& table, std::string_view key, double fallback);
std::vector<double> numbers(const toml::node& node, std::size_t count);
/// The entries of the table under `key`, by name; none if it is absent.
std::map<std::string, const toml::node*> entries(const toml::table& table, std::string_view key);
/// Rejects misspelt keys, which would otherwise be ignored in silence.
void allow_keys(const toml::table& table, std::initializer_list<std::string_view> keys);

std::string replace_all(std::string text, std::string_view from, std::string_view to);

}  // namespace bake
