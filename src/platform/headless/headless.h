/*
 * Stands in for the engine's host services with objects that keep everything in memory, so that a
 * caller can run the engine and then look at what it did. HeadlessHost owns the three parts, and
 * host() makes an engine::Host from them. Files, problems, shared texts and links stay in public
 * members, to be set up before or read after.
 */
#pragma once

#include <map>

#include "engine/host.h"

// A host without a screen, a sound card or a disk.

namespace platform {

class SilentSpeaker : public engine::Speaker {
 public:
  void play(int /*voice*/, const engine::SoundInfo& /*sound*/, bool /*loop*/, double /*gain*/) override {}
  void stop(int /*voice*/) override {}
};

/// Notes what would have left the program.
class RecordingOutside : public engine::Outside {
 public:
  bool share(const std::string& text) override {
    shared.push_back(text);
    return true;
  }
  bool open_link(const std::string& url) override {
    opened.push_back(url);
    return true;
  }

  std::vector<std::string> shared;
  std::vector<std::string> opened;
};

class MemoryStore : public engine::FileStore {
 public:
  std::optional<std::string> read(const std::string& name) override {
    ++reads;
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  }
  bool write(const std::string& name, std::string_view text) override {
    // Counts attempts, so a write that is refused counts too.
    ++writes;
    if (writable) files[name] = text;
    return writable;
  }
  bool remove(const std::string& name) override {
    // Succeeds for a name that was never there, as only `writable` decides the result.
    if (writable) files.erase(name);
    return writable;
  }
  void report(const std::string& problem) override { problems.push_back(problem); }

  std::map<std::string, std::string> files;
  std::vector<std::string> problems;
  bool writable = true;
  int reads = 0;
  int writes = 0;
};

struct HeadlessHost {
  engine::Host host() { return {store, speaker, outside}; }

  MemoryStore store;
  SilentSpeaker speaker;
  RecordingOutside outside;
};

}  // namespace platform
