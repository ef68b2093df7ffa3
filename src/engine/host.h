#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// All that the engine asks of the machine it runs on, besides drawing a DrawList and feeding an Input.

namespace engine {

/// The game's read-only text data, by paths such as "rooms/rm_menu.toml".
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  virtual std::optional<std::string> read(const std::string& path) const = 0;
  /// The sorted paths of the TOML files directly inside a folder.
  virtual std::vector<std::string> list(const std::string& folder) const = 0;
};

/// The player's own small files.
class FileStore {
 public:
  /// Bytes. The fullest save is under 10 kB, so anything larger is not one of ours: it is neither read nor
  /// written.
  static constexpr std::ptrdiff_t kLargestFile = 1 << 20;

  virtual ~FileStore() = default;
  virtual std::optional<std::string> read(const std::string& name) = 0;
  /// Whether anything stands under the name, readable or not. This default suits a store that can read all
  /// it holds.
  virtual bool exists(const std::string& name) { return read(name).has_value(); }
  /// Replaces the file wholly or not at all.
  virtual bool write(const std::string& name, std::string_view text) = 0;
  /// True when the file is gone afterwards.
  virtual bool remove(const std::string& name) = 0;
  /// False for a store that keeps nothing at all, and takes writes as done, having told the player why.
  virtual bool saves() const { return true; }
  /// Tells the player, in one line, of trouble with these files.
  virtual void report(const std::string& problem) = 0;
};

struct SoundInfo {
  std::string path;
  double seconds = 0;
  bool music = false;  ///< Long enough to be worth streaming.
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  /// Starts a sound on a voice in [0, Audio::kVoices), in place of whatever that voice plays.
  virtual void play(int voice, const SoundInfo& sound, bool loop, double gain) = 0;
  virtual void stop(int voice) = 0;
};

/// The way out to other programs.
class Outside {
 public:
  virtual ~Outside() = default;
  virtual bool share(const std::string& text) = 0;
  /// A web address, or the file name of a page that comes with the game's assets.
  virtual bool open_link(const std::string& url) = 0;
};

/// The file name of a page among the assets, such as "privacy.html": a plain name, never a path.
inline bool is_page_name(std::string_view name) {
  const auto plain = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.'; };
  return name.ends_with(".html") && !name.starts_with('.') && std::all_of(name.begin(), name.end(), plain);
}

struct Host {
  FileStore& files;
  Speaker& speaker;
  Outside& outside;
};

}  // namespace engine
