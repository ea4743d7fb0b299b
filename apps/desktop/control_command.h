#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apps/desktop/input_script.h"

namespace app {

// One line of --control input. Pointer and key commands are fed as the input of the next frame
// stepped, like an --input line for that frame.
struct ControlCommand {
  enum class Kind { Step, Input, Dump, Shot, Frame, Quit };

  Kind kind = Kind::Frame;
  int64_t frames = 0;  // Step: how many frames to step (>= 1)
  ScriptEvent input;   // Input: the event, its frame unset
  std::string path;    // Dump, Shot: the file to write

  bool operator==(const ControlCommand&) const = default;
};

struct ControlCommandResult {
  std::optional<ControlCommand> command;
  std::string error;  // what was wrong, for the reply line
};

// Pure: "step N", "down X Y", "move X Y", "up X Y", "key back|home", "dump PATH", "shot PATH",
// "frame", "quit". X, Y in screen pixels, origin top-left.
ControlCommandResult ParseControlCommand(std::string_view line);

}  // namespace app
