#pragma once

#include "engine/ini_store.h"
#include "engine/services.h"
#include "services/look.h"
#include "services/overlay.h"

namespace velthorn {

/// What the local games service keeps track of, and the pictures that it shows them with.
struct Trophies {
  struct Achievement {
    std::string id;
    std::string title;
    std::string description;
    int steps;
    int badge;  ///< Its frame of `badges`.
  };

  std::string leaderboard;
  std::vector<Achievement> achievements;
  engine::Sprite boards;  ///< A whole screen. Frames: the leaderboard, the achievements.
  engine::Sprite badges;
  engine::Sprite back_button;
};

/// A games service for one player on one device. Its records have a file of their own, so they outlast a
/// reset of the game's save, and posts count whether or not the player is signed in.
class LocalGames : public engine::GamesService, public Overlay {
 public:
  LocalGames(engine::IniStore& ini, const ServiceLook& look, Trophies trophies)
      : ini_(ini), look_(look), trophies_(std::move(trophies)) {}

  int status_code() const override { return 0; }
  void initialise() override {}
  bool signed_in() const override;
  void sign_in() override;
  void sign_out() override;
  void show_leaderboards() override { view_ = View::Leaderboard; }
  void show_achievements() override { view_ = View::Achievements; }
  void post_score(const std::string& leaderboard, int score) override;
  void post_achievement(const std::string& achievement, int percent) override;
  void increment_achievement(const std::string& achievement, int steps) override;

  bool holds_game() const override { return view_.has_value(); }
  void update(const engine::Input& input) override;
  void draw(engine::Canvas& canvas) const override;

 private:
  enum class View { Leaderboard, Achievements };

  const Trophies::Achievement* find(const std::string& id) const;
  int steps_done(const Trophies::Achievement& achievement) const;
  void raise(const engine::IniKey& record, int value);
  void draw_leaderboard(engine::Canvas& canvas) const;
  void draw_achievements(engine::Canvas& canvas) const;
  void draw_achievement(engine::Canvas& canvas, const Trophies::Achievement& achievement,
                        engine::Point at) const;

  engine::IniStore& ini_;
  ServiceLook look_;
  Trophies trophies_;
  std::optional<View> view_;
};

}  // namespace velthorn
