#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetFiles;

/// A character of UTF-8: its code, and how many bytes it takes.
struct Character {
  char32_t code = 0;
  std::size_t size = 0;
};

/// The character a text starts with, or nothing when it does not start with a whole one.
std::optional<Character> first_character(std::string_view text);
/// A text fit for a message of one line: a control character shows as <U+0009>, a byte that belongs to no
/// character as <0xCE>, and all else as it is.
std::string printable(std::string_view text);

/// One value of a TOML file, which remembers its line so that a mistake can be pointed at.
struct Value {
  /// Keeps sums and products of a few data values well inside an int.
  static constexpr int kLimit = 100'000;

  enum class Kind { None, Number, Flag, Text, List, Table };

  Kind kind = Kind::None;
  int line = 1;
  std::string key;  ///< Its name in the table that holds it.
  double number = 0;
  std::string text;
  std::vector<Value> items;  ///< Of a list or a table, in the file's order.

  const Value* find(std::string_view name) const;

  // Lenient reads of a table's entry: missing or of another kind gives the fallback.
  double number_or(std::string_view name, double fallback) const;
  bool flag_or(std::string_view name, bool fallback) const;
  std::string_view text_or(std::string_view name, std::string_view fallback) const;
};

/// A parsed TOML file with strict reads. A failed read returns something harmless and the first failure is
/// kept, so a reader runs straight through and looks at error() once.
class DataFile {
 public:
  DataFile(const AssetFiles& files, std::string path);

  const Value& root() const { return root_; }
  bool ok() const { return error_.empty(); }
  /// False when there was no file to read.
  bool found() const { return found_; }
  /// "file:line: cause"
  const std::string& error() const { return error_; }
  std::string place(int line) const { return path_ + ":" + std::to_string(line); }
  void fail(int line, const std::string& cause) { fail_at(place(line), cause); }
  void fail(const Value& where, const std::string& cause) { fail(where.line, cause); }
  /// For a fault that reading this file finds in another one.
  void fail_at(const std::string& place, const std::string& cause);

  const Value& require(const Value& table, std::string_view name);
  void allow_only(const Value& table, std::initializer_list<std::string_view> names);

  double number(const Value& value, double low = -Value::kLimit, double high = Value::kLimit);
  int integer(const Value& value, int low = -Value::kLimit, int high = Value::kLimit);
  bool flag(const Value& value);
  const std::string& text(const Value& value);
  std::span<const Value> list(const Value& value);
  std::span<const Value> table(const Value& value);
  /// A list of exactly `count` numbers.
  std::vector<double> numbers(const Value& value, std::size_t count, double low = -Value::kLimit,
                              double high = Value::kLimit);

 private:
  bool expect(const Value& value, Value::Kind kind, const char* description);

  std::string path_;
  Value root_;
  Value none_;
  std::string error_;
  bool found_ = true;
};

}  // namespace engine
