/*
 * Lets a line-based driver pace the frame loop. BeforeFrame reads and answers commands until a
 * step is asked for, then lets frames through until the target count is reached and answers that
 * step late. Pointer and key events gather in input_ until the next step takes them. The streams,
 * world and renderer are held by reference and must outlive the session.
 */
#include "apps/desktop/control_session.h"

#include <istream>
#include <ostream>
#include <string>

#include "apps/desktop/control_command.h"
#include "apps/desktop/frame_outputs.h"
#include "engine/core/log.h"

namespace app {

ControlSession::ControlSession(std::istream& in, std::ostream& out, engine::World& world,
                               engine::Renderer& renderer, bool headless)
    : in_(in), out_(out), world_(world), renderer_(renderer), headless_(headless) {}

void ControlSession::Reply(const std::string& line) {
  // Flushed at once, since a driver waiting for the answer before sending its next command would
  // otherwise hang.
  out_ << line << '\n' << std::flush;
}

std::optional<std::vector<ScriptEvent>> ControlSession::BeforeFrame(int64_t stepped) {
  // After "step 3" at 10 frames, stepUntil_ is 13: the calls with 11 and 12 return no input and
  // read nothing, and the call with 13 answers "ok frame 13" and goes on to read commands.
  if (stepping_ && stepped < stepUntil_) {
    return std::vector<ScriptEvent>();
  }
  if (stepping_) {
    stepping_ = false;
    Reply("ok frame " + std::to_string(stepped));
  }
  std::string line;
  while (std::getline(in_, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    const ControlCommandResult parsed = ParseControlCommand(line);
    if (!parsed.command) {
      Reply("error " + parsed.error);
      continue;
    }
    const ControlCommand& command = *parsed.command;
    switch (command.kind) {
      case ControlCommand::Kind::Step:
        stepping_ = true;
        stepUntil_ = stepped + command.frames;
        // Moving the events out empties input_, so they go to the first frame of this step and are
        // not fed again.
        return std::move(input_);
      case ControlCommand::Kind::Input:
        input_.push_back(command.input);
        Reply("ok");
        break;
      case ControlCommand::Kind::Dump: {
        const std::string error = WriteDumpFile(command.path, world_, &renderer_);
        Reply(error.empty() ? "ok" : "error " + error);
        break;
      }
      case ControlCommand::Kind::Shot: {
        const std::string error =
            headless_ ? WriteScreenshotFile(command.path, renderer_)
                      : "shot needs --headless (a window's screen is gone after the swap)";
        Reply(error.empty() ? "ok" : "error " + error);
        break;
      }
      case ControlCommand::Kind::Frame:
        Reply("ok frame " + std::to_string(stepped));
        break;
      case ControlCommand::Kind::Quit:
        Reply("ok frame " + std::to_string(stepped));
        engine::Log("Control: quit");
        return std::nullopt;
    }
  }
  engine::Log("Control: end of input");
  return std::nullopt;
}

void ControlSession::Ended(int64_t stepped) {
  // Clearing the flag keeps the step from being answered twice; with no step running there is
  // nothing to answer.
  if (stepping_) {
    stepping_ = false;
    Reply("ended frame " + std::to_string(stepped));
  }
}

}  // namespace app
