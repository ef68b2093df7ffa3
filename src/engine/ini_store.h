#pragma once

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/host.h"

namespace engine {

/// A short name that can be a constant, with an optional number after it: Label("level_", 3) is "level_3".
class Label {
 public:
  static constexpr std::size_t kLongest = 40;

  constexpr Label(const char* text) : Label(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit Label(std::string_view text) {
    for (const char c : text) append(c);
  }
  constexpr Label(std::string_view stem, int number) : Label(stem) { append_number(number); }

  constexpr std::string_view view() const { return {text_.data(), size_}; }

 private:
  constexpr void append(char c) {
    if (size_ < text_.size()) text_[size_++] = c;
  }
  constexpr void append_number(int number) {
    if (number >= 10) append_number(number / 10);
    append(static_cast<char>('0' + number % 10));
  }

  std::array<char, kLongest> text_{};
  std::size_t size_ = 0;
};

struct IniKey {
  std::string_view file;
  Label section;
  Label name;
  /// A stored value below this reads as this, as a count read as 0 rather than below it.
  double least = -std::numeric_limits<double>::infinity();
  /// And one above this as this, so that a hand-edited file gives only what the game itself could write.
  double most = std::numeric_limits<double>::infinity();
  /// Only whole numbers are meant, and a value between two reads as the nearest of them.
  bool whole = false;
};

/// Why a name would not come back unchanged from a file as the name of a key, or nothing when it would.
std::optional<std::string> unfit_key_name(std::string_view name);

/// Numbers in case-sensitive ini files, each read once and kept in memory. Changes reach the host's
/// store at flush(), a whole file at a time.
///
/// A file with damaged lines is read for what is intact. Before it is first replaced, the original is kept
/// beside it as NAME.damaged, or NAME.damaged.2 and so on when earlier copies are there; until a copy is
/// kept, the file is not replaced. A file that would grow past what the store reads back is not replaced
/// either.
class IniStore {
 public:
  explicit IniStore(FileStore& store) : store_(&store) {}

  double read(const IniKey& key, double fallback = 0);
  /// The whole part, held within a billion of zero so that sums of saved values cannot overflow.
  int read_int(const IniKey& key, int fallback = 0);
  /// True for exactly 1.
  bool is_set(const IniKey& key) { return read(key) == 1; }
  void write(const IniKey& key, double value);

  bool exists(std::string_view file) { return open(file).exists; }
  void erase(std::string_view file);

  /// Called once a frame. A file that could not be stored is reported once and tried again every second.
  void flush();
  /// The same without waiting, for when the game ends.
  void flush_now();

 private:
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  struct File {
    ByName<ByName<double>> sections;
    std::optional<std::string> damaged;  ///< The original text, until a copy of it is kept.
    bool exists = false;
    bool changed = false;
    bool reported = false;
    bool too_large = false;  ///< Said once, and not stored until it shrinks.
    int frames_to_retry = 0;
  };

  File& open(std::string_view name);
  const double* find(const IniKey& key);
  void store(const std::string& name, File& file);
  /// True once the damaged original is kept under a name of its own.
  bool keep_damaged(const std::string& name, File& file);
  /// False when some line had to be skipped.
  static bool parse(std::string_view text, File& file);
  static std::string format(const File& file);

  FileStore* store_;
  ByName<File> files_;
};

}  // namespace engine
