#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/headless/rasteriser.h"

namespace velthorn {

/// Runs the commands of a driver script against a game; the README lists them.
class Driver {
 public:
  /// `run_frame` advances the application by one frame; false from it cuts a `step` short.
  Driver(Application& application, const std::string& assets_dir, std::ostream& out,
         std::function<bool()> run_frame);

  /// Empty when the line was carried out, else what is wrong with it.
  std::string run(const std::string& line);

 private:
  class Words;

  void step(Words& words);
  void hold(Words& words);
  void release(Words& words);
  void press(Words& words);
  void touch(Words& words);
  void lift(Words& words);
  void room(Words& words);
  void arena(Words& words);
  void spawn(Words& words);
  void warp(Words& words);
  void shot(Words& words);
  void map(Words& words);
  void state(Words& words);
  void notice(Words& words);
  void save(Words& words, const DrawList& list, Size size, const std::string& path);

  Application& application_;
  Game& game_;
  platform::Rasteriser rasteriser_;
  std::ostream& out_;
  std::function<bool()> run_frame_;
};

}  // namespace velthorn
