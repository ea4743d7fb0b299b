#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "apps/desktop/input_script.h"

namespace engine {
class World;
class Renderer;
}  // namespace engine

namespace app {

// --control: the frame loop is driven by commands read one a line (see ParseControlCommand),
// each answered with one line: "ok", "ok frame N" (step, frame, quit) or "error REASON". Between
// steps a driver can look at the game (dumps, screenshots) as often as it likes.
class ControlSession {
 public:
  // `headless`: screenshots read the offscreen screen, which keeps the last drawn frame; in a
  // window it is gone after the swap, so shots are refused there.
  ControlSession(std::istream& in, std::ostream& out, engine::World& world,
                 engine::Renderer& renderer, bool headless);

  // Call before each frame, with the frames stepped so far. Answers commands until one asks for
  // frames and returns the input for the coming frame; nothing when told to quit or when the
  // input ends (the driver went away).
  std::optional<std::vector<ScriptEvent>> BeforeFrame(int64_t stepped);

  // The loop stopped on its own (the game quit, the window closed, --frames): a step still
  // running is answered "ended frame N".
  void Ended(int64_t stepped);

 private:
  void Reply(const std::string& line);

  std::istream& in_;
  std::ostream& out_;
  engine::World& world_;
  engine::Renderer& renderer_;
  bool headless_;
  int64_t stepUntil_ = 0;  // a step is running while frames stepped < this
  bool stepping_ = false;
  std::vector<ScriptEvent> input_;
};

}  // namespace app
