/*
 * Keeps sign-in, scores and achievement steps as numbers in Games.ini, and draws them as a
 * leaderboard or an achievements board. Posts from the game end in raise, which lets a record grow
 * but not shrink. Achievements are stored as steps done, whether they arrive as a percentage or as
 * an increment. Drawing reads the same records back, and happens only while view_ holds a board.
 */
#include "services/local_games.h"

namespace velthorn {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr std::string_view kFile = "Games.ini";
constexpr IniKey kSignedIn{kFile, "player", "signed_in"};
constexpr int kAllPercent = 100;

constexpr Point kBackPicture{63, 40};
constexpr Rect kBackArea{0, 0, 140, 84};
constexpr Color kFadedInk{98, 72, 56};
constexpr Color kEarnedInk{44, 122, 52};

// The records are written on a coarser layer, which makes the small print big enough for a phone.
constexpr Size kRecordsLayer{640, 384};
constexpr Point kFootnote{320, 331};
constexpr Point kScoreLabel{320, 254};
constexpr Point kScore{320, 287};

// Achievements stand in two columns. The offsets are from the centre of the badge.
constexpr int kRows = 4;
// The first badge's centre; kCell is the distance to the next column and the next row.
constexpr Point kFirstBadge{94, 119};
constexpr Size kCell{250, 56};
constexpr Point kTitleOffset{32, -15};
constexpr Point kDescriptionOffset{32, 2};
// Its right end is at 32 + 124 = 156, which leaves 7 before the progress text at 163.
constexpr Rect kBar{32, 14, 124, 6};
constexpr Point kProgressOffset{163, 17};
constexpr Style kEarnedBadge{.scale = 0.9};
// Takes the earned badge's scale, so that earning one changes its colour and not its size.
constexpr Style kUnearnedBadge{.scale = kEarnedBadge.scale, .tint = {120, 112, 128}};
constexpr double kEmptyBarAlpha = 0.25;

IniKey score_key(const std::string& leaderboard) { return {kFile, "scores", Label(leaderboard)}; }
IniKey steps_key(const std::string& achievement) { return {kFile, "achievements", Label(achievement)}; }

}  // namespace

bool LocalGames::signed_in() const { return ini_.is_set(kSignedIn); }
void LocalGames::sign_in() { ini_.write(kSignedIn, 1); }
void LocalGames::sign_out() { ini_.write(kSignedIn, 0); }

void LocalGames::post_score(const std::string& leaderboard, int score) {
  raise(score_key(leaderboard), score);
}

// Turns a percentage into whole steps, rounded down: 50 percent of 5 steps is 250 / 100 = 2.
// Anything above 100 counts as 100, and an id that is not among the trophies is ignored.
void LocalGames::post_achievement(const std::string& achievement, int percent) {
  if (const auto* known = find(achievement)) {
    raise(steps_key(achievement), known->steps * std::min(percent, kAllPercent) / kAllPercent);
  }
}

void LocalGames::increment_achievement(const std::string& achievement, int steps) {
  if (const auto* known = find(achievement)) {
    // Capped at the full number: 8 of 10 steps plus 5 gives 10. A negative increment changes
    // nothing, as raise refuses a lower value.
    raise(steps_key(achievement), std::min(steps_done(*known) + steps, known->steps));
  }
}

// The pointer leads into the trophies' own list and is null for an unknown id, which callers must
// test.
const Trophies::Achievement* LocalGames::find(const std::string& id) const {
  for (const auto& achievement : trophies_.achievements) {
    if (achievement.id == id) return &achievement;
  }
  return nullptr;
}

int LocalGames::steps_done(const Trophies::Achievement& achievement) const {
  // Bounds whatever the file holds, so a count edited by hand or saved when the achievement had
  // more steps cannot overfill the bar.
  return std::clamp(ini_.read_int(steps_key(achievement.id)), 0, achievement.steps);
}

void LocalGames::raise(const IniKey& record, int value) {
  // An equal value is not written again, which spares the file needless writes.
  if (value > ini_.read_int(record)) ini_.write(record, value);
}

void LocalGames::update(const Input& input) {
  if (look_.asks_to_close(input, kBackArea)) view_.reset();
}

void LocalGames::draw(Canvas& canvas) const {
  if (!view_) return;
  // The view's number picks the frame, so the order of View must match the frames of the boards
  // picture.
  canvas.sprite(trophies_.boards, static_cast<int>(*view_), 0, 0, kMenuPictureScale);
  canvas.sprite(trophies_.back_button, 0, kBackPicture.x, kBackPicture.y, kMenuPictureScale);
  // Set after the board and back button, which are placed in screen units, and undone at the end
  // for whatever is drawn next.
  canvas.set_layer_size(kRecordsLayer);
  canvas.text("These records are kept on this device.", kFootnote.x, kFootnote.y,
              lettering(look_.prose, kFadedInk));
  if (view_ == View::Leaderboard) {
    draw_leaderboard(canvas);
  } else {
    draw_achievements(canvas);
  }
  canvas.set_layer_size(kScreen);
}

void LocalGames::draw_achievements(Canvas& canvas) const {
  for (int i = 0; const auto& achievement : trophies_.achievements) {
    const int column = i / kRows;
    // The increment belongs to this line, so column has to be worked out before it. Badge 5 goes
    // to column 1, row 1, at x 94 + 250 = 344 and y 119 + 56 = 175.
    const int row = i++ % kRows;
    draw_achievement(canvas, achievement,
                     {kFirstBadge.x + column * kCell.width, kFirstBadge.y + row * kCell.height});
  }
}

void LocalGames::draw_leaderboard(Canvas& canvas) const {
  const int best = ini_.read_int(score_key(trophies_.leaderboard));
  canvas.text("Your best gold total", kScoreLabel.x, kScoreLabel.y, lettering(look_.title, kFadedInk));
  // A missing record and a score of 0 both show the hint instead of a number.
  canvas.text(best > 0 ? std::to_string(best) + " gold" : "None yet: finish a level first", kScore.x,
              kScore.y, lettering(look_.heading, kInk));
}

void LocalGames::draw_achievement(Canvas& canvas, const Trophies::Achievement& achievement, Point at) const {
  const int done = steps_done(achievement);
  // Equality is enough, because steps_done never returns more than the full number.
  const bool earned = done == achievement.steps;
  const auto write = [&](std::string_view text, Point offset, Font font, Color color) {
    canvas.text(text, at.x + offset.x, at.y + offset.y, lettering(font, color, Align::Left));
  };
  const auto bar = [&](double share, Color color, double opacity) {
    const Point corner{at.x + kBar.x, at.y + kBar.y};
    canvas.rectangle(corner.x, corner.y, corner.x + kBar.width * share, corner.y + kBar.height, color,
                     opacity);
  };

  canvas.sprite(trophies_.badges, achievement.badge, at.x, at.y, earned ? kEarnedBadge : kUnearnedBadge);
  write(achievement.title, kTitleOffset, look_.title, kInk);
  write(achievement.description, kDescriptionOffset, look_.prose, kFadedInk);
  // The faint full-length bar goes down first, as the track that the earned part covers.
  bar(1, kFadedInk, kEmptyBarAlpha);
  // The cast keeps the fraction that integer division would drop: 3 of 4 steps fill 0.75 of the
  // bar, 93 of its 124. The achievement must have at least one step.
  bar(static_cast<double>(done) / achievement.steps, kEarnedInk, 1);
  write(earned ? "Earned" : std::to_string(done) + " / " + std::to_string(achievement.steps), kProgressOffset,
        look_.prose, earned ? kEarnedInk : kFadedInk);
}

}  // namespace velthorn
