#include "engine/ini_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

constexpr int kRetryFrames = 30;
constexpr double kLargestInt = 1e9;

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<double> parse_number(std::string_view text) {
  const std::string digits(text);
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

double IniStore::read(const IniKey& key, double fallback) {
  const File& file = open(key.file);
  const auto section = file.sections.find(key.section.view());
  if (section == file.sections.end()) return fallback;
  const auto value = section->second.find(key.name.view());
  return value == section->second.end() ? fallback : value->second;
}

int IniStore::read_int(const IniKey& key, int fallback) {
  return static_cast<int>(std::clamp(read(key, fallback), -kLargestInt, kLargestInt));
}

void IniStore::write(const IniKey& key, double value) {
  if (!std::isfinite(value) || read(key, NAN) == value) return;
  File& file = open(key.file);
  file.sections[std::string(key.section.view())][std::string(key.name.view())] = value;
  file.exists = file.changed = true;
}

void IniStore::erase(std::string_view file) {
  File& erased = open(file);
  if (!erased.exists) return;
  erased.sections.clear();
  erased.exists = false;
  erased.changed = true;
}

void IniStore::flush() {
  for (auto& [name, file] : files_) {
    if (file.changed && --file.frames_to_retry <= 0) store(name, file);
  }
}

void IniStore::flush_now() {
  for (auto& [name, file] : files_) {
    if (file.changed) store(name, file);
  }
}

void IniStore::store(const std::string& name, File& file) {
  const bool stored = file.exists ? store_->write(name, format(file)) : store_->remove(name);
  if (!stored && !file.reported) store_->report("could not save " + name + "; playing on and trying again");
  file.changed = file.reported = !stored;
  file.frames_to_retry = stored ? 0 : kRetryFrames;
}

IniStore::File& IniStore::open(std::string_view name) {
  if (const auto known = files_.find(name); known != files_.end()) return known->second;
  const std::string path(name);
  File& file = files_[path];
  if (const auto text = store_->read(path)) {
    file.exists = true;
    if (!parse(*text, file)) {
      const std::string copy = path + ".damaged";
      const bool kept = store_->write(copy, *text);
      store_->report(path + " has damaged lines, which are ignored" +
                     (kept ? "; a copy is kept as " + copy : ""));
    }
  }
  return file;
}

bool IniStore::parse(std::string_view text, File& file) {
  bool intact = true;
  ByName<double>* section = nullptr;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[' || line.back() == ']') {
      // The keys under a damaged heading must not land in the section before it.
      const bool whole = line.size() > 2 && line.front() == '[' && line.back() == ']';
      section = whole ? &file.sections[std::string(line.substr(1, line.size() - 2))] : nullptr;
      intact = intact && whole;
      continue;
    }
    const std::size_t equals = line.find('=');
    const auto value =
        equals == std::string_view::npos ? std::nullopt : parse_number(trim(line.substr(equals + 1)));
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
