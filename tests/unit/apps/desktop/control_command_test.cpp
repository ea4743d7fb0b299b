/*
 * Feeds single lines of text to the control command parser and compares each result with a
 * complete expected command or, for a malformed line, with a fragment of the error. Expected
 * commands that carry a value are built before the table, those for pointer and key input through
 * a small helper.
 */
#include "apps/desktop/control_command.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Key commands give no position, so the default (0, 0) stands in the expected command, just as it
// does for a literal "up 0 0".
ControlCommand Input(ScriptEvent::Kind kind, glm::vec2 position = {0, 0}) {
  ControlCommand command{ControlCommand::Kind::Input};
  command.input.kind = kind;
  command.input.position = position;
  return command;
}

TEST(ControlCommand, ReadsEveryCommand) {
  ControlCommand step{ControlCommand::Kind::Step};
  step.frames = 24;
  ControlCommand dump{ControlCommand::Kind::Dump};
  dump.path = "out/with space.json";
  ControlCommand shot{ControlCommand::Kind::Shot};
  shot.path = "a.png";
  // Blanks, tabs and a trailing carriage return are skipped, so a line with a Windows ending still
  // reads. A path runs on to the end of the line, which keeps the space in "out/with space.json".
  const struct {
    std::string line;
    ControlCommand expected;
  } cases[] = {
      {"step 24", step},
      {"  step\t24 \r", step},
      {"down 640 360", Input(ScriptEvent::Kind::Down, {640, 360})},
      {"move 1.5 -2", Input(ScriptEvent::Kind::Move, {1.5f, -2})},
      {"up 0 0", Input(ScriptEvent::Kind::Up)},
      {"key back", Input(ScriptEvent::Kind::KeyBack)},
      {"key home", Input(ScriptEvent::Kind::KeyHome)},
      {"dump out/with space.json", dump},
      {"shot a.png", shot},
      {"frame", ControlCommand{ControlCommand::Kind::Frame}},
      {"quit", ControlCommand{ControlCommand::Kind::Quit}},
  };
  for (const auto& c : cases) {
    const ControlCommandResult result = ParseControlCommand(c.line);
    ASSERT_TRUE(result.command) << c.line << ": " << result.error;
    EXPECT_EQ(*result.command, c.expected) << c.line;
  }
}

TEST(ControlCommand, SaysWhatIsWrongWithAMalformedLine) {
  // "shot" with only blanks after it counts as having no path, and "frame" and "quit" refuse extra
  // words instead of ignoring them.
  const struct {
    std::string line;
    std::string errorPart;
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},      {"step", "step wants a whole number"},
      {"step 0", "step wants a whole number"},   {"step -4", "step wants a whole number"},
      {"step 2.5", "step wants a whole number"}, {"down 640", "down wants X Y"},
      {"move 1 2 3", "move wants X Y"},          {"up nan 2", "up wants X Y"},
      {"key menu", "key wants back or home"},    {"dump", "dump wants a file path"},
      {"shot   ", "shot wants a file path"},     {"frame 3", "frame takes nothing"},
      {"quit now", "quit takes nothing"},
  };
  for (const auto& c : cases) {
    const ControlCommandResult result = ParseControlCommand(c.line);
    EXPECT_FALSE(result.command) << c.line;
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
        << c.line << ": error '" << result.error << "' lacks '" << c.errorPart << "'";
  }
}

}  // namespace
}  // namespace app
