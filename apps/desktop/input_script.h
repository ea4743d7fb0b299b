#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// One line of an --input script. Pointer positions are in screen pixels, origin top-left, as in
// a screenshot (the platform converts them to the engine's bottom-left convention).
struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyBack, KeyHome };

  int64_t frame = 0;  // fed as the input of this frame (1 = the first frame)
  Kind kind = Kind::Move;
  glm::vec2 position{0};  // pointer events only

  bool operator==(const ScriptEvent&) const = default;
};

struct InputScriptResult {
  std::optional<std::vector<ScriptEvent>> events;  // in frame order, file order within a frame
  std::string error;                               // "NAME:LINE: reason" when malformed
};

// Pure: one event a line ("12 down 640 360", "30 key back"); blank lines and lines starting
// with '#' are skipped. `sourceName` only labels the error messages.
InputScriptResult ParseInputScript(std::string_view text, std::string_view sourceName);

// Reads and parses the file; an unreadable file is an error like a malformed one.
InputScriptResult ReadInputScript(const std::string& path);

// The events of one frame, from a parsed script, in order.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // Events for `frame`; frames must be asked for in increasing order.
  std::vector<ScriptEvent> EventsFor(int64_t frame);

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace app
