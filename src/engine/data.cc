/*
 * Turns TOML text into a tree of Value that owns its strings, then reads that tree strictly. The
 * DataFile constructor parses the file, and convert() copies each node with its line, so the
 * parser's own tree can go once construction ends. The strict reads check kinds through expect()
 * and report through fail(), which ends in fail_at(); that keeps the first message and makes it
 * one printable line. After a failure the reads still return values of the promised shape.
 */
#include "engine/data.h"

// This is the only file that sees toml++. Malformed input must end in a parse error, never in an assertion.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#undef NDEBUG
#define TOML_ASSERT(condition) static_cast<void>(0)
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/host.h"

namespace engine {
namespace {

// A node that fits no branch, such as a date, an infinity or a NaN, stays of kind None but keeps
// its line, so a strict read of it fails at the right place.
Value convert(const toml::node& node) {
  Value value;
  value.line = std::max(1, static_cast<int>(node.source().begin.line));
  if (const auto* table = node.as_table()) {
    value.kind = Value::Kind::Table;
    for (const auto& [key, item] : *table) {
      value.items.push_back(convert(item));
      value.items.back().key = key.str();
    }
    // The parser's table runs in key order, so entries are sorted by line; being stable, the sort
    // leaves entries of one line as the table gave them.
    std::stable_sort(value.items.begin(), value.items.end(),
                     [](const Value& a, const Value& b) { return a.line < b.line; });
  } else if (const auto* list = node.as_array()) {
    value.kind = Value::Kind::List;
    value.items.reserve(list->size());
    for (const auto& item : *list) value.items.push_back(convert(item));
  } else if (const auto* text = node.as_string()) {
    value.kind = Value::Kind::Text;
    value.text = text->get();
  } else if (const auto* flag = node.as_boolean()) {
    value.kind = Value::Kind::Flag;
    value.number = flag->get() ? 1 : 0;
  } else if (const auto number = node.value<double>(); number && std::isfinite(*number)) {
    value.kind = Value::Kind::Number;
    value.number = *number;
  }
  return value;
}

// Only entries of a table are given a key, so the root and the items of a list become "this
// value".
std::string subject(const Value& value) { return value.key.empty() ? "this value" : "'" + value.key + "'"; }

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

std::string hexadecimal(const char* format, unsigned number) {
  std::array<char, 16> digits{};
  std::snprintf(digits.data(), digits.size(), format, number);
  return digits.data();
}

}  // namespace

std::optional<Character> first_character(std::string_view text) {
  constexpr char32_t kLargest = 0x10FFFF;
  constexpr char32_t kSurrogates[] = {0xD800, 0xDFFF};
  // The smallest code that needs a sequence of 1, 2, 3 or 4 bytes; a longer one than needed is no character.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The high bits of the lead byte give the length; 0 marks a byte that cannot start a character,
  // such as 0x80 to 0xBF.
  const std::size_t size = lead < 0x80         ? 1
                           : lead >> 5 == 0x6  ? 2
                           : lead >> 4 == 0xE  ? 3
                           : lead >> 3 == 0x1E ? 4
                                               : 0;
  if (size == 0 || text.size() < size) return std::nullopt;
  // The mask strips the length bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
  char32_t code = size == 1 ? lead : lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if (next >> 6 != 0x2) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the 0x80 that two bytes require, and is refused here.
  if (code < kSmallest[size] || code > kLargest || (code >= kSurrogates[0] && code <= kSurrogates[1])) {
    return std::nullopt;
  }
  return Character{code, size};
}

std::string printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const auto character = first_character(text);
    if (!character) {
      shown += hexadecimal("<0x%02X>", static_cast<unsigned char>(text[0]));
    } else if (is_control(character->code)) {
      shown += hexadecimal("<U+%04X>", character->code);
    } else {
      shown += text.substr(0, character->size);
    }
    // A bad byte is passed over alone, so decoding resumes at the very next byte and the loop
    // always advances.
    text.remove_prefix(character ? character->size : 1);
  }
  return shown;
}

const Value* Value::find(std::string_view name) const {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const Value& item) { return item.key == name; });
  return found == items.end() ? nullptr : &*found;
}

double Value::number_or(std::string_view name, double fallback) const {
  const Value* value = find(name);
  // Reports nothing: 250000 quietly becomes 100000, whereas number() would record a failure.
  return value && value->kind == Kind::Number ? std::clamp<double>(value->number, -kLimit, kLimit) : fallback;
}

bool Value::flag_or(std::string_view name, bool fallback) const {
  const Value* value = find(name);
  return value && value->kind == Kind::Flag ? value->number != 0 : fallback;
}

std::string_view Value::text_or(std::string_view name, std::string_view fallback) const {
  const Value* value = find(name);
  return value && value->kind == Kind::Text ? value->text : fallback;
}

DataFile::DataFile(const AssetFiles& files, std::string path) : path_(std::move(path)) {
  const auto text = files.read(path_);
  if (!text) {
    found_ = false;
    fail(1, "the file cannot be read");
    return;
  }
  const toml::parse_result parsed = toml::parse(*text);
  if (parsed) {
    root_ = convert(parsed.table());
    // An empty file is valid TOML, so the parser accepts it and it has to be refused here.
    if (root_.items.empty()) fail(1, "the file holds nothing");
  } else {
    fail(static_cast<int>(parsed.error().source().begin.line), std::string(parsed.error().description()));
  }
}

void DataFile::fail_at(const std::string& place, const std::string& cause) {
  // An empty error_ means success, so the first cause stays and the failures that follow from it
  // are dropped.
  if (!ok()) return;
  error_ = place + ": " + cause;
  // Must come before printable(), which would turn a line break into <U+000A>.
  std::replace(error_.begin(), error_.end(), '\n', ' ');
  error_ = printable(error_);
}

// On a missing key the result is none_, whose kind None makes the next strict read fail too,
// without replacing the message recorded here. The reference points into the table or into this
// DataFile, so it must not outlive them.
const Value& DataFile::require(const Value& table, std::string_view name) {
  if (const Value* value = table.find(name)) return *value;
  fail(table, "'" + std::string(name) + "' is missing");
  return none_;
}

void DataFile::allow_only(const Value& table, std::initializer_list<std::string_view> names) {
  for (const Value& item : this->table(table)) {
    if (std::find(names.begin(), names.end(), item.key) == names.end()) {
      fail(item, "unknown key " + subject(item));
    }
  }
}

bool DataFile::expect(const Value& value, Value::Kind kind, const char* description) {
  if (value.kind != kind) fail(value, subject(value) + " must be " + description);
  return value.kind == kind;
}

// Both bounds are allowed. The result is clamped even after a failure, so callers may rely on the
// range: a text holds the number 0, which with a low of 1 comes back as 1.
double DataFile::number(const Value& value, double low, double high) {
  if (expect(value, Value::Kind::Number, "a number") && (value.number < low || value.number > high)) {
    fail(value, subject(value) + " is out of range");
  }
  return std::clamp(value.number, low, high);
}

int DataFile::integer(const Value& value, int low, int high) {
  const double read = number(value, low, high);
  if (read != std::floor(read)) fail(value, subject(value) + " must be a whole number");
  // The clamp in number() has already brought the value between two ints, so the cast cannot
  // overflow; 2.5 fails and gives 2.
  return static_cast<int>(read);
}

bool DataFile::flag(const Value& value) {
  return expect(value, Value::Kind::Flag, "true or false") && value.number != 0;
}

// Refers to the value's own string, which convert() fills for texts alone, so another kind gives
// an empty one.
const std::string& DataFile::text(const Value& value) {
  expect(value, Value::Kind::Text, "a text");
  return value.text;
}

std::span<const Value> DataFile::list(const Value& value) {
  // none_ never gets items, so a value of the wrong kind yields an empty span and a caller's loop
  // just does not run.
  return expect(value, Value::Kind::List, "a list") ? value.items : none_.items;
}

std::span<const Value> DataFile::table(const Value& value) {
  return expect(value, Value::Kind::Table, "a table") ? value.items : none_.items;
}

std::vector<double> DataFile::numbers(const Value& value, std::size_t count, double low, double high) {
  // Filled beforehand so that the result has `count` entries even on failure, each 0 moved into
  // the range; callers can index it unchecked.
  std::vector<double> read(count, std::clamp(0.0, low, high));
  const auto items = list(value);
  if (items.size() != count) {
    fail(value, subject(value) + " must hold " + std::to_string(count) + " numbers");
    return read;
  }
  for (std::size_t i = 0; i < count; ++i) read[i] = number(items[i], low, high);
  return read;
}

}  // namespace engine
