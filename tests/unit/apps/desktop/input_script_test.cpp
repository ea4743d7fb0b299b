/*
 * Checks the path of scripted input from text to playback: parsing turns lines into a list of
 * events ordered by frame, and a player then hands them out frame by frame. Malformed lines and an
 * unreadable file must give no events and an error that names the place.
 */
#include "apps/desktop/input_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptEvent::Kind;

TEST(InputScript, ReadsEveryEventKindInFrameOrder) {
  // The event for frame 3 is written last but must come out first. The comment, the blank line,
  // the tab and the carriage return must not disturb the reading.
  const auto result = ParseInputScript(
      "# a click, then the back key\n"
      "\n"
      "12 down 640 360\n"
      "  13\tmove 641.5 362\r\n"
      "14 up 641.5 362\n"
      "20 key home\n"
      "3 key back\n",
      "script");
  ASSERT_TRUE(result.events) << result.error;
  const std::vector<ScriptEvent> expected = {
      {3, Kind::KeyBack, {0, 0}},    {12, Kind::Down, {640, 360}}, {13, Kind::Move, {641.5f, 362}},
      {14, Kind::Up, {641.5f, 362}}, {20, Kind::KeyHome, {0, 0}},
  };
  EXPECT_EQ(*result.events, expected);
}

TEST(InputScript, NamesTheLineOfAMalformedEvent) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"x down 1 2", "frame 'x'"},
      {"0 down 1 2", "frame '0'"},
      {"5", "missing event"},
      {"5 click 1 2", "unknown event 'click'"},
      {"5 down 1", "expected 'FRAME down X Y'"},
      {"5 move 1 2 3", "expected 'FRAME move X Y'"},
      {"5 up one 2", "X and Y must be numbers"},
      {"5 key escape", "unknown key 'escape'"},
      {"5 key", "expected 'FRAME key back'"},
  };
  for (const auto& c : cases) {
    const std::string text = "1 down 10 10\n# fine so far\n" + std::string(c.line) + "\n";
    const auto result = ParseInputScript(text, "taps.txt");
    EXPECT_FALSE(result.events) << c.line;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // error begins with the file name and line.
    EXPECT_EQ(result.error.rfind("taps.txt:3: ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
}

TEST(InputScript, UnreadableFileIsAnError) {
  const auto result = ReadInputScript("/nonexistent/taps.txt");
  EXPECT_FALSE(result.events);
  EXPECT_NE(result.error.find("/nonexistent/taps.txt"), std::string::npos);
}

TEST(InputScript, PlayerHandsOutEachFramesEventsOnce) {
  ScriptPlayer player({{2, Kind::Down, {1, 1}}, {2, Kind::Up, {1, 1}}, {5, Kind::KeyBack, {}}});
  EXPECT_TRUE(player.EventsFor(1).empty());
  EXPECT_EQ(player.EventsFor(2).size(), 2u);
  EXPECT_TRUE(player.EventsFor(3).empty());
  EXPECT_EQ(player.EventsFor(5).size(), 1u);
  // Frame 5 was asked for just above, so its event is used up and a second call gets nothing.
  EXPECT_TRUE(player.EventsFor(5).empty());
}

}  // namespace
}  // namespace app
