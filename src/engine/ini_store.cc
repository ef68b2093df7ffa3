/*
 * Serves numbers from ini files out of memory and stores changed files whole. Reads, writes and
 * erasures reach a file through open(), which parses it on first use; a change only marks the
 * entry in files_ until flush() or flush_now() hands it to store(). There the file is formatted
 * and written, or removed if erased, but not before keep_damaged() has put a damaged original
 * aside.
 */
#include "engine/ini_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr int kRetryFrames = 30;
constexpr double kLargestInt = 1e9;
constexpr int kMostCopies = 1000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCommentMarks = ";#";

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// What is left of a line's end when a comment is taken off it.
std::string_view uncommented(std::string_view text) {
  return trim(text.substr(0, text.find_first_of(kCommentMarks)));
}

// Number 1 gives "a.ini.damaged", number 2 "a.ini.damaged.2".
std::string copy_name(const std::string& name, int number) {
  return name + ".damaged" + (number == 1 ? "" : "." + std::to_string(number));
}

// The whole text must be one finite number: "12" passes, while "12x", "inf" and "1e999" give
// nothing.
std::optional<double> parse_number(std::string_view text) {
  const std::string digits(text);
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> unfit_key_name(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > Label::kLongest) {
    return "is longer than " + std::to_string(Label::kLongest) + " characters";
  }
  // Comment marks matter only at the front, since parse() cuts comments off values and headings
  // but not off names.
  if (name.front() == '[' || kCommentMarks.find(name.front()) != std::string_view::npos) {
    return "starts with " + std::string(1, name.front());
  }
  if (name.find('=') != std::string_view::npos) return "holds =";
  if (trim(name) != name) return "starts or ends with a blank";
  // Taken as unsigned, the bytes of a UTF-8 name from 0x80 up do not count as negative, and so not
  // as control characters.
  if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < ' ' || c == '\x7F'; })) {
    return "holds a control character";
  }
  return std::nullopt;
}

// Null when the file, the section or the key is absent. The pointer leads into the map itself, so
// it must not be used after erase().
const double* IniStore::find(const IniKey& key) {
  const File& file = open(key.file);
  const auto section = file.sections.find(key.section.view());
  if (section == file.sections.end()) return nullptr;
  const auto value = section->second.find(key.name.view());
  return value == section->second.end() ? nullptr : &value->second;
}

double IniStore::read(const IniKey& key, double fallback) {
  const double* value = find(key);
  if (!value) return fallback;
  // Rounding comes before the limits: for a whole key from 0 to 5, 5.4 reads as 5 and -2 as 0.
  // std::clamp() needs its bounds in order, so a most below the least is raised to it.
  return std::clamp(key.whole ? std::round(*value) : *value, key.least, std::max(key.least, key.most));
}

int IniStore::read_int(const IniKey& key, int fallback) {
  // The clamp must come before the cast, as converting a double beyond int's range is undefined.
  // 2.9 gives 2, and -2.9 gives -2.
  return static_cast<int>(std::clamp(read(key, fallback), -kLargestInt, kLargestInt));
}

void IniStore::write(const IniKey& key, double value) {
  // Writing the same number every frame leaves the file unmarked and so causes no storing.
  // Infinities and NaN are dropped, as parse() would not take them back.
  if (const double* old = find(key); !std::isfinite(value) || (old && *old == value)) return;
  File& file = open(key.file);
  file.sections[std::string(key.section.view())][std::string(key.name.view())] = value;
  file.exists = file.changed = true;
}

void IniStore::erase(std::string_view file) {
  File& erased = open(file);
  if (!erased.exists) return;
  erased.sections.clear();
  // Not existing yet changed is what makes store() remove the file. The damaged original stays in
  // the entry, to be copied first.
  erased.exists = false;
  erased.changed = true;
}

void IniStore::flush() {
  for (auto& [name, file] : files_) {
    // A count of 0 stores at once. After a failure it starts from kRetryFrames, so the 30th
    // flush() from then tries again.
    if (file.changed && --file.frames_to_retry <= 0) store(name, file);
  }
}

void IniStore::flush_now() {
  for (auto& [name, file] : files_) {
    if (file.changed) store(name, file);
  }
}

void IniStore::store(const std::string& name, File& file) {
  const std::string text = file.exists ? format(file) : "";
  // Numbers may be written longer than a hand-edited file gave them, and what cannot be read back is lost.
  if (std::ssize(text) > FileStore::kLargestFile) {
    if (!std::exchange(file.too_large, true)) {
      store_->report(name + " has grown too large to be read back, so the one on disk is kept");
    }
    // This ends the attempts until the next write() or erase() marks the file again.
    file.changed = false;
    return;
  }
  file.too_large = false;
  const bool kept = keep_damaged(name, file);
  const bool stored = kept && (file.exists ? store_->write(name, text) : store_->remove(name));
  if (!stored && !file.reported) {
    store_->report((kept ? "could not save " + name
                         : "no copy of the damaged " + name + " could be kept, so it is not replaced") +
                   "; playing on and trying again");
  }
  // Success clears `reported` too, so a later failure is told anew.
  file.changed = file.reported = !stored;
  file.frames_to_retry = stored ? 0 : kRetryFrames;
}

bool IniStore::keep_damaged(const std::string& name, File& file) {
  // A store that saves nothing would keep no copy either.
  if (!file.damaged || !store_->saves()) return true;
  int number = 1;
  while (number <= kMostCopies && store_->exists(copy_name(name, number))) ++number;
  const std::string copy = copy_name(name, number);
  if (number > kMostCopies || !store_->write(copy, *file.damaged)) return false;
  store_->report("the damaged " + name + " is kept as " + copy);
  file.damaged.reset();
  return true;
}

IniStore::File& IniStore::open(std::string_view name) {
  if (const auto known = files_.find(name); known != files_.end()) return known->second;
  const std::string path(name);
  // The entry is made before the read, so a missing file is remembered as empty and not looked for
  // again. std::map keeps the reference valid as other files are added.
  File& file = files_[path];
  if (auto text = store_->read(path)) {
    file.exists = true;
    if (!parse(*text, file)) {
      store_->report(path + " has damaged lines, which are ignored");
      file.damaged = std::move(text);
    }
  }
  return file;
}

bool IniStore::parse(std::string_view text, File& file) {
  bool intact = true;
  ByName<double>* section = nullptr;
  // Editors on some systems start a text with this mark.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || kCommentMarks.find(line.front()) != std::string_view::npos) continue;

    if (line.front() == '[' || line.back() == ']') {
      // The keys under a damaged heading must not land in the section before it.
      const std::size_t close = line.find(']');
      // A heading's blanks are trimmed as a key's are, "[ Collector ]" being [Collector].
      const std::string_view name =
          close == std::string_view::npos ? std::string_view() : trim(line.substr(1, close - 1));
      // "[level] ; note" is whole, but "[level] note" and "level]" are not.
      const bool whole = line.front() == '[' && !name.empty() && uncommented(line.substr(close + 1)).empty();
      section = whole ? &file.sections[std::string(name)] : nullptr;
      intact = intact && whole;
      continue;
    }
    const std::size_t equals = line.find('=');
    const auto value =
        equals == std::string_view::npos ? std::nullopt : parse_number(uncommented(line.substr(equals + 1)));
    // As the line is trimmed, an equals sign past the first place means a name that is not empty.
    // A key given twice keeps its last value.
    if (section && value && equals > 0) {
      (*section)[std::string(trim(line.substr(0, equals)))] = *value;
    } else {
      intact = false;
    }
  }
  return intact;
}

std::string IniStore::format(const File& file) {
  std::string text;
  for (const auto& [section, values] : file.sections) {
    text += "[" + section + "]\n";
    for (const auto& [name, value] : values) {
      std::array<char, 32> digits{};
      std::snprintf(digits.data(), digits.size(), "%.15g", value);
      text += name + "=" + digits.data() + "\n";
    }
  }
  return text;
}

}  // namespace engine
