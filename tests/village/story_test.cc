/*
 * Checks the words and the scenes of the story: that conversations fit their boxes, and that the
 * intro and the two ending scenes run to time. The scenes play by themselves, so a test enters the
 * room, steps until something appears and compares the number of frames with the timetable. Each
 * wait begins where the last one ended, which makes the order of the checks part of the test.
 */
#include "engine/text.h"
#include "village/speech.h"
#include "village/village_play.h"

namespace velthorn {
namespace {

// The limit in frames for one wait in the endings, in place of the usual 600.
constexpr int kLongestScene = 2000;

TEST(Words, EveryLineFitsItsBox) {
  struct Conversation {
    std::string_view name;
    std::size_t lines;
    std::size_t rows;
  };
  // Between the two portraits, about any of the centres that a line may have.
  constexpr double kWidest = 490;
  Play play;
  const Assets& assets = play.game().assets();
  // Name, exact number of lines, and the most rows that any one line may wrap to.
  for (const auto& [name, count, rows] : {Conversation{"may_meeting", 8, 3},
                                          {"may_village", 4, 2},
                                          {"blacksmith_meeting", 7, 2},
                                          {"blacksmith_village", 5, 2},
                                          {"master_meeting", 16, 3},
                                          {"master_village", 5, 2},
                                          {"ending", 13, 3}}) {
    const auto lines = read_conversation(assets, name);
    EXPECT_EQ(lines.size(), count) << name;
    for (const std::string& line : lines) {
      const TextLayout layout = lay_out(assets.font(Font::Font_Chat), line);
      EXPECT_LE(layout.rows.size(), rows) << line;
      EXPECT_LE(layout.size.width, kWidest) << line;
    }
  }

  const FontInfo& font = assets.font(Font::fnt);
  const std::string story = read_text(assets, "story.txt");
  // The text is measured without its last full stop and whatever follows. It is wrapped at 445,
  // with rows a third higher than the font size, and has 255 - 18 = 237 of height to fit in.
  EXPECT_LE(lay_out(font, story.substr(0, story.rfind('.')), 445, font.size * 4 / 3).size.height, 255 - 18);
}

TEST(Words, TheBlacksmithOffersBothHisTradesWhenFirstMet) {
  Play play;
  const auto lines = read_conversation(play.game().assets(), "blacksmith_meeting");
  bool offered = false;
  // His are the even lines.
  for (std::size_t line = 1; line < lines.size(); line += 2) {
    const std::string& words = lines[line];
    offered |= words.find("upgrade") != std::string::npos && words.find("sword") != std::string::npos &&
               words.find("armour") != std::string::npos;
  }
  EXPECT_TRUE(offered);
}

TEST(Intro, ShowsSevenPicturesAndEndsInTheTutorial) {
  Play play;
  play.enter(Room::rm_intro);
  EXPECT_EQ(play.playing(Sound::snd_story), 1);
  // The scene opens on frame 0, so six changes make seven pictures. The first comes after 240
  // frames and the rest 300 apart, the last at 240 + 5 * 300 = 1740.
  for (int picture = 1; picture <= 6; ++picture) {
    EXPECT_EQ(play.step_until([&] { return play.the(Type::Story_image).frame == picture; }),
              picture == 1 ? 240 : 300);
  }
  EXPECT_EQ(play.the(Type::obj_text).alpha, 0.5);

  play.save(saved::kEffectsSwitch);
  EXPECT_EQ(play.step_until([&] { return play.ini().is_set(saved::kIntroSeen); }), 270);
  // With the effects switched on above, the click is heard, and it is the only sound left: the
  // story's music has stopped.
  EXPECT_EQ(play.game().audio().playing(), std::vector{Sound::snd_click});
  EXPECT_EQ(play.count(Type::obj_text), 0);
  EXPECT_EQ(play.step_until_in(Room::rm_tutorial), 45);
}

TEST(Intro, ItsSkipButtonCanBeTapped) {
  Play play;
  play.enter(Room::rm_intro).step();
  play.tap(Type::b_Skip);
  EXPECT_GT(play.step_until_in(Room::rm_tutorial, 60), 0);
}

TEST(Intro, TheScrollingBoxKeepsItsTextInside) {
  Play play;
  play.enter(Room::rm_intro);
  // Everything else that draws is removed, so each quad looked at below belongs to the box.
  play.game().destroy_all(Type::obj_text);
  play.game().destroy_all(Type::b_Skip);
  play.game().destroy_all(Type::Story_image);
  play.spawn(Type::Story, 0, 0);
  // The box in screen pixels, with room for the letter or the row that sets off a wrap or a scroll.
  constexpr double kReach = (200 + 25) * 800 / 480.0;
  for (int frame = 0; frame < 1000; ++frame) {
    play.step();
    for (const Quad& quad : play.game().draw_list()) {
      // Corner 2 is the lower right one, so the larger of its coordinates tests the right and the
      // bottom edge at once.
      ASSERT_LT(std::max(quad.corners[2].x, quad.corners[2].y), kReach) << "frame " << frame;
    }
  }
}

TEST(Ending, TheFirstSceneKeepsToItsClock) {
  Play play;
  play.enter(Room::rm_Ending);
  int now = 0;
  // Adds the frames of each wait to a running clock, so the results are times since the room was
  // entered. An event that never comes gives -1 and puts this check and the later ones out.
  const auto when = [&](auto happens) { return now += play.step_until(happens, kLongestScene); };
  // The type is captured by value, because the returned function outlives the parameter.
  const auto exists = [&](Type type) { return [&play, type] { return play.count(type) > 0; }; };

  EXPECT_EQ(when(exists(Type::dialog)), seconds(6));
  EXPECT_EQ(when(exists(Type::portal_actor)), seconds(8.5));
  EXPECT_EQ(when(exists(Type::actor_master)), seconds(10.5));
  EXPECT_EQ(play.the(Type::actor_master).y + 30, play.the(Type::actor_hero_remove_sword).y);
  // One frame later than the mark: the speed set on it is seen in the next.
  EXPECT_EQ(when([&] { return play.the(Type::actor_master).vx > 0; }), seconds(45) + 1);
  EXPECT_EQ(when([&] { return play.count(Type::actor_master) == 0; }), seconds(47));
  EXPECT_EQ(when(exists(Type::dialog2)), seconds(48));
  EXPECT_EQ(when([&] { return play.the(Type::actor_hero_remove_sword).alpha < 1; }), seconds(53));
  // He fades while standing at the portal, within 20 pixels of its centre line.
  EXPECT_NEAR(play.the(Type::actor_hero_remove_sword).x, play.the(Type::portal_actor).x, 20);
  EXPECT_EQ(when([&] { return play.game().room() == Room::rm_Ending2; }), seconds(54));
  EXPECT_EQ(play.game().audio().playing(), std::vector{Sound::snd_scene_end});
}

TEST(Ending, TheSecondSceneRollsTheCreditsAndReturnsToTheMenu) {
  Play play;
  play.enter(Room::rm_Ending2);
  // This first wait is not timed; the spans below count from the master's appearance, each from
  // the one before.
  ASSERT_GT(play.step_until_exists(Type::actor_master2, kLongestScene), 0);
  EXPECT_EQ(play.step_until_exists(Type::main_hero, kLongestScene), seconds(2));
  EXPECT_EQ(play.playing(Sound::snd_crowd), 1);
  EXPECT_EQ(play.step_until_exists(Type::credit_scene, kLongestScene), seconds(11));
  EXPECT_EQ(play.count(Type::portal_actor2), 0);
  EXPECT_EQ(play.step_until_exists(Type::credit_text, kLongestScene), 66);
  EXPECT_EQ(play.step_until_exists(Type::End_Out, kLongestScene), seconds(38));

  // Between the two blackouts only the six letters of the title are left, in the middle of the screen.
  const auto& quads = play.game().draw_list();
  // The last quad is the upper blackout, drawn over everything, and the six before it are the
  // letters.
  const auto title = std::span(quads).last(7).first(6);
  // The left edge of the first letter and the right edge of the last give the middle of the title,
  // which must be near 400 on a screen 800 wide. The next check does the same for its height of
  // 480.
  EXPECT_NEAR((title.front().corners[0].x + title.back().corners[2].x) / 2, 400, 4);
  EXPECT_NEAR((title.front().corners[0].y + title.back().corners[2].y) / 2, 240, 6);

  EXPECT_EQ(play.step_until_in(Room::rm_menu), 66);
  EXPECT_EQ(play.playing(Sound::snd_intro), 1);
}

}  // namespace
}  // namespace velthorn
