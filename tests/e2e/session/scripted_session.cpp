/*
 * Plays the game by script: inputs are queued for frame numbers and sent only when a look, a
 * screenshot or the start of filming needs the game to catch up. Two counters drive this: frame_
 * is where the script stands, stepped_ is how far the game has run, and StepToCurrentFrame closes
 * the gap while feeding the queue. DumpHere then reads the game's state into dump_, which the tap
 * methods and Windows search. All traffic passes through Command, which starts the process on
 * first use and leaves the reason for a failure in error_.
 */
#include "tests/e2e/session/scripted_session.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/app/e2e_helpers.h"
#include "tests/e2e/session/game_process.h"

namespace app_test {
namespace {

// Generous: a loaded machine steps a few hundred frames in seconds, not minutes.
constexpr std::chrono::milliseconds kReplyTimeout{120'000};

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Without an argument, a binding of the operation matches whatever argument it carries.
bool IsActiveButton(const nlohmann::json& object, const std::string& operation,
                    const std::optional<int>& argument) {
  if (!object.value("activeInHierarchy", false)) {
    return false;
  }
  for (const nlohmann::json& component : object["components"]) {
    if (component.value("type", "") != "Button") {
      continue;
    }
    for (const nlohmann::json& binding : component.value("bindings", nlohmann::json::array())) {
      if (binding.value("operation", "") != operation) {
        continue;
      }
      // The type is checked first because get<int> throws on a value that is not a number, such as
      // a string or null.
      if (argument && (!binding["argument"].is_number_integer() ||
                       binding["argument"].get<int>() != *argument)) {
        continue;
      }
      return true;
    }
  }
  return false;
}

// Starts no process. dir_ can read options_.name because options_ is declared, and so initialised,
// before it.
ScriptedSession::ScriptedSession(SessionOptions options)
    : options_(std::move(options)), dir_(OutputDir(options_.name)) {}

// Defaulted here and not in the header, where GameProcess is only declared: unique_ptr needs the
// complete type to delete it.
ScriptedSession::~ScriptedSession() = default;
ScriptedSession::ScriptedSession(ScriptedSession&&) noexcept = default;
ScriptedSession& ScriptedSession::operator=(ScriptedSession&&) noexcept = default;

// The empty fallback is static so that the returned reference outlives the call.
const nlohmann::json& ScriptedSession::Statics() const {
  static const nlohmann::json kNone = nlohmann::json::object();
  return dump_.contains("statics") ? dump_["statics"] : kNone;
}

const std::string& ScriptedSession::LastOutput() const {
  if (game_) {
    output_ = game_->Log();
  }
  return output_;
}

// A clean exit only sets the error, since a test may have made the game quit on purpose. Any other
// end is also a test failure.
void ScriptedSession::GameGone(const std::string& command) {
  if (game_->ExitedCleanly()) {
    error_ = "the game has ended (" + game_->Error() + ") before '" + command + "'";
    return;
  }
  error_ = (game_->Error().empty() ? std::string("the game stopped answering") : game_->Error()) +
           " at '" + command + "'; the end of its log:\n" + game_->LogTail();
  // Later commands to a dead game fail as well; the flag keeps them from reporting a failure each.
  if (!failureReported_) {
    failureReported_ = true;
    ADD_FAILURE() << "session " << options_.name << ": " << error_;
  }
}

bool ScriptedSession::Command(const std::string& command, std::string* reply) {
  // game_ is not cleared when the process ends, so a dead game is not started again; further
  // commands fail in Send.
  if (!game_) {
    std::vector<std::string> args = {
        "--headless", "--control",
        "--dt",       "0.0166667",
        "--size",     std::to_string(options_.width) + "x" + std::to_string(options_.height),
        "--seed",     std::to_string(options_.seed)};
    if (!options_.ads.empty()) {
      args.insert(args.end(), {"--ads", options_.ads});
    }
    if (!options_.scene.empty()) {
      args.insert(args.end(), {"--scene", options_.scene});
    }
    if (options_.dt) {
      args.insert(args.end(), {"--dt", std::to_string(*options_.dt)});  // the last one counts
    }
    game_ =
        std::make_unique<GameProcess>(PuzzleExecutable(), args, dir_ / "game.log", kReplyTimeout);
  }
  const std::optional<std::string> answer = game_->Send(command);
  if (!answer) {
    GameGone(command);
    return false;
  }
  // An error reply leaves the game running, and the session can go on.
  if (StartsWith(*answer, "error")) {
    error_ = "the game refused '" + command + "': " + *answer;
    return false;
  }
  if (reply != nullptr) {
    *reply = *answer;
  }
  return true;
}

bool ScriptedSession::Step(int64_t frames) {
  std::string reply;
  const std::string command = "step " + std::to_string(frames);
  if (!Command(command, &reply)) {
    return false;
  }
  // "ok frame N", or "ended frame N" when the game stopped on its own (it quit).
  const size_t at = reply.rfind(' ');
  // The count is taken from the game's reply: "ok frame 120" gives 120. A game that stops early
  // thus leaves the frame it really reached.
  stepped_ = std::stoll(reply.substr(at + 1));
  if (StartsWith(reply, "ended")) {
    // The exit has to be collected first, or GameGone could not tell a clean exit from a crash.
    game_->AwaitEnd();
    GameGone(command);
    return false;
  }
  return true;
}

// Alternates between sending the inputs due next and stepping to just before the following one.
// With stepped_ 10, frame_ 14 and inputs at 12 and 13, it steps to 11, sends the first, steps to
// 12, sends the second and steps to 14.
bool ScriptedSession::StepToCurrentFrame() {
  // Events may be queued out of frame order. The sort is stable so that inputs sharing a frame
  // keep their order: taps one frame apart put a release and the next press in the same frame, and
  // the release must go first.
  std::stable_sort(queued_.begin(), queued_.end(),
                   [](const QueuedInput& a, const QueuedInput& b) { return a.frame < b.frame; });
  size_t next = 0;
  bool ok = true;
  while (ok && stepped_ < frame_) {
    while (next < queued_.size() && queued_[next].frame <= stepped_) {
      ++next;  // its frame has passed: dropped, as a replay would
    }
    // An input for frame N is sent once the game has stepped N - 1, so that the next step takes it
    // in.
    while (ok && next < queued_.size() && queued_[next].frame == stepped_ + 1) {
      ok = Command(queued_[next++].command);
    }
    int64_t until = frame_;
    if (next < queued_.size()) {
      until = std::min(until, queued_[next].frame - 1);
    }
    // Filming needs a shot of each frame, so it steps one at a time.
    ok = ok && Step(film_ ? 1 : std::max<int64_t>(until - stepped_, 1));
    ok = ok &&
         (!film_ || Command("shot " + (*film_ / (std::to_string(stepped_) + ".png")).string()));
  }
  // Inputs beyond frame_ stay queued for a later look.
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(next));
  return ok;
}

const nlohmann::json& ScriptedSession::DumpHere(const std::filesystem::path* screenshot) {
  const std::filesystem::path dump = dir_ / "dump.json";
  // Without this, a dump left by an earlier look could be read as the new one. dump_ is emptied
  // for the same reason: after a failure it holds no objects to find.
  std::filesystem::remove(dump);
  dump_ = nlohmann::json::object();
  if (!StepToCurrentFrame() ||
      (screenshot != nullptr && !Command("shot " + screenshot->string())) ||
      !Command("dump " + dump.string())) {
    return dump_;
  }
  nlohmann::json read = ReadJson(dump);
  if (read.is_object()) {
    dump_ = std::move(read);
  } else {
    error_ = "the dump at frame " + std::to_string(frame_) + " does not parse: " + dump.string();
  }
  return dump_;
}

// The returned reference is to dump_, which the next look replaces; pointers into it do not
// survive that.
const nlohmann::json& ScriptedSession::Look(int frames) {
  frame_ += frames;
  return DumpHere(nullptr);
}

const nlohmann::json* ScriptedSession::FindButtonRect(const std::string& operation,
                                                      const std::optional<int>& argument) const {
  if (!dump_.contains("objects")) {
    return nullptr;
  }
  // By reference: the rect returned points into the dump.
  for (const nlohmann::json& object : dump_.at("objects")) {
    if (IsActiveButton(object, operation, argument)) {
      // A matching button without a screen rect is passed over and the search goes on.
      if (const nlohmann::json* rect = ScreenRectOf(object)) {
        return rect;
      }
    }
  }
  return nullptr;
}

bool ScriptedSession::Tap(const std::string& operation, std::optional<int> argument) {
  return TapButton(operation, argument, 1, 0);
}

// Works on the last dump as it stands; unlike TapButton, it does not look first when there is
// none.
bool ScriptedSession::TapObject(const std::string& path) {
  const nlohmann::json* object = FindObject(dump_, path);
  const nlohmann::json* rect = object != nullptr && object->value("activeInHierarchy", false)
                                   ? ScreenRectOf(*object)
                                   : nullptr;
  if (rect == nullptr) {
    error_ = "no active object with a screen rect at " + path;
    return false;
  }
  // The rect is x, y, width, height: 100, 40, 60, 20 gives the centre 130, 50.
  const glm::vec2 centre{(*rect)[0].get<float>() + (*rect)[2].get<float>() / 2,
                         (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2};
  // The press and release lie ahead of frame_ and are sent by the look below, which needs
  // settleFrames of at least 2 to reach both.
  AddEvent(frame_ + 1, "down", centre);
  AddEvent(frame_ + 2, "up", centre);
  Look(options_.settleFrames);
  return true;
}

bool ScriptedSession::TapRepeatedly(const std::string& operation, int times, int gap) {
  return TapButton(operation, std::nullopt, times, gap);
}

bool ScriptedSession::TapButton(const std::string& operation, const std::optional<int>& argument,
                                int times, int gap) {
  if (!dump_.contains("objects")) {
    Look();
  }
  const nlohmann::json* rect = FindButtonRect(operation, argument);
  if (rect == nullptr) {
    error_ = "no active button bound to " + operation +
             (argument ? "(" + std::to_string(*argument) + ")" : std::string());
    return false;
  }
  const glm::vec2 centre{(*rect)[0].get<float>() + (*rect)[2].get<float>() / 2,
                         (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2};
  for (int i = 0; i < times; ++i) {
    AddEvent(frame_ + 1, "down", centre);
    AddEvent(frame_ + 2, "up", centre);
    // The gap falls between taps, not after the last. Three taps 8 apart from frame 100 press at
    // 101, 109 and 117, and the look ends 24 settle frames after 116, at 140.
    frame_ += i + 1 < times ? gap : 0;
  }
  Look(options_.settleFrames);
  return true;
}

const nlohmann::json& ScriptedSession::Key(const std::string& key) {
  queued_.push_back({frame_ + 1, "key " + key});
  return Look(options_.settleFrames);
}

void ScriptedSession::PressAt(glm::vec2 point) {
  AddEvent(++frame_, "down", point);
}

void ScriptedSession::MoveTo(glm::vec2 from, glm::vec2 to, int moves) {
  for (int i = 1; i <= moves; ++i) {
    // Starts at 1 because the press already stands at `from`, and ends exactly on `to`: four moves
    // from 0 to 100 give 25, 50, 75, 100.
    AddEvent(++frame_, "move", from + (to - from) * (static_cast<float>(i) / moves));
  }
}

void ScriptedSession::ReleaseAt(glm::vec2 point) {
  AddEvent(++frame_, "up", point);
}

// Takes `moves` + 2 frames, and nothing reaches the game until the next look or screenshot.
void ScriptedSession::DragScript(glm::vec2 from, glm::vec2 to, int moves) {
  PressAt(from);
  MoveTo(from, to, moves);
  ReleaseAt(to);
}

bool ScriptedSession::Screenshot(const std::filesystem::path& path) {
  return StepToCurrentFrame() && Command("shot " + path.string());
}

bool ScriptedSession::StartFilming(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // Cleared before stepping, so that frames still to catch up on are not filmed into an earlier
  // folder. It is set again only once the first shot has worked.
  film_.reset();
  if (!StepToCurrentFrame() ||
      !Command("shot " + (folder / (std::to_string(stepped_) + ".png")).string())) {
    return false;
  }
  film_ = folder;
  return true;
}

const nlohmann::json& ScriptedSession::LookWithScreenshot(int frames,
                                                          const std::filesystem::path& path) {
  frame_ += frames;
  return DumpHere(&path);
}

std::vector<std::string> ScriptedSession::Windows() const {
  std::vector<std::string> names;
  const std::string prefix = "Canvas/UIRoot/";
  for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
    const std::string path = object.value("path", "");
    // Only direct children count: "Canvas/UIRoot/A" is listed, "Canvas/UIRoot/A/B" is not, for its
    // further slash.
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
        object.value("active", false)) {
      names.push_back(path.substr(prefix.size()));
    }
  }
  return names;
}

void ScriptedSession::AddEvent(int64_t frame, const char* verb, glm::vec2 point) {
  std::ostringstream line;
  line << verb << " " << point.x << " " << point.y;
  queued_.push_back({frame, line.str()});
}

}  // namespace app_test
