#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace app_test {

class GameProcess;

// How a scripted play runs the real executable.
struct SessionOptions {
  std::string name;  // output folder under the e2e output root, e.g. "jigsaw/three_by_three"
  int width = 1280;
  int height = 720;
  int seed = 1;
  int settleFrames = 24;    // after a tap: the click, the window's load, its first frame, its fade
  std::optional<float> dt;  // frame time, if not the harness's 60 Hz
  std::string ads;          // --ads mode, if not the game's default
  std::string scene;        // --scene, if not the main scene
};

// One scripted play of the real executable, live: a single game process under --control,
// started at the first look. Taps and drags are queued for their frames (screen pixels, origin
// top-left) and each look steps the game up to the current frame, feeding each queued input in
// its frame, and reads the inspector dump there. Deterministic (fixed dt and seed). A game that
// fails or dies is reported as a test failure with the end of its log.
class ScriptedSession {
 public:
  explicit ScriptedSession(SessionOptions options);
  ~ScriptedSession();
  ScriptedSession(ScriptedSession&&) noexcept;
  ScriptedSession& operator=(ScriptedSession&&) noexcept;

  // Runs until `frames` more frames have passed and returns the dump of that frame.
  const nlohmann::json& Look(int frames = 0);
  // Taps the centre of the active button bound to `operation` (with that int argument, if
  // given), as the last dump shows it, and looks again once it has settled; false (with a
  // message) when there is none.
  bool Tap(const std::string& operation, std::optional<int> argument = std::nullopt);
  // Taps the centre of the active object at `path` (as the last dump shows it) and looks once it
  // has settled; false (with a message) when there is none.
  bool TapObject(const std::string& path);
  // Taps the same button `times` times, `gap` frames apart, without looking in between (its
  // place must not change), then looks once it has settled.
  bool TapRepeatedly(const std::string& operation, int times, int gap = 8);
  // Writes a screenshot of the current frame to `path` (stepping up to it).
  bool Screenshot(const std::filesystem::path& path);
  // Films from here on: a screenshot of the current frame and of every frame stepped until
  // StopFilming, as `folder`/<frame>.png.
  bool StartFilming(const std::filesystem::path& folder);
  void StopFilming() { film_.reset(); }
  // Runs `frames` more frames, then writes the screenshot and the dump of that frame in one run.
  const nlohmann::json& LookWithScreenshot(int frames, const std::filesystem::path& path);

  // Pointer primitives, one frame each, queued without looking: a press, `moves`
  // even moves to `to`, a release.
  void PressAt(glm::vec2 point);
  void MoveTo(glm::vec2 from, glm::vec2 to, int moves);
  void ReleaseAt(glm::vec2 point);
  // The Android back key ("back") or home key ("home") in the next frame, then a look once the
  // game has settled.
  const nlohmann::json& Key(const std::string& key);
  // Lets `frames` frames pass without input or looking.
  void Wait(int frames) { frame_ += frames; }

  // The names of the active windows under the window root, in child order.
  std::vector<std::string> Windows() const;
  const nlohmann::json& Dump() const { return dump_; }
  const nlohmann::json& Statics() const;
  const std::string& LastError() const { return error_; }
  // The game's log so far.
  const std::string& LastOutput() const;
  std::filesystem::path Dir() const { return dir_; }
  int Width() const { return options_.width; }
  int64_t Frame() const { return frame_; }
  int Height() const { return options_.height; }

 protected:
  // Queues a press at `from`, `moves` even moves to `to` and the release there, one frame
  // each; the current frame becomes the release's.
  void DragScript(glm::vec2 from, glm::vec2 to, int moves);
  void SetError(std::string error) { error_ = std::move(error); }

 private:
  // A pointer or key command for the input of one frame.
  struct QueuedInput {
    int64_t frame = 0;
    std::string command;
  };

  bool StepToCurrentFrame();
  bool Step(int64_t frames);
  // Sends one command; false (with LastError) on an error reply or when the game is gone.
  bool Command(const std::string& command, std::string* reply = nullptr);
  void GameGone(const std::string& command);
  const nlohmann::json& DumpHere(const std::filesystem::path* screenshot);
  bool TapButton(const std::string& operation, const std::optional<int>& argument, int times,
                 int gap);
  const nlohmann::json* FindButtonRect(const std::string& operation,
                                       const std::optional<int>& argument) const;
  void AddEvent(int64_t frame, const char* verb, glm::vec2 point);

  SessionOptions options_;
  std::filesystem::path dir_;
  int64_t frame_ = 0;                          // the frame the session is at
  std::optional<std::filesystem::path> film_;  // where every stepped frame is filmed
  int64_t stepped_ = 0;                        // the frames the game has stepped
  std::vector<QueuedInput> queued_;
  std::unique_ptr<GameProcess> game_;
  bool failureReported_ = false;
  nlohmann::json dump_ = nlohmann::json::object();
  std::string error_;
  mutable std::string output_;
};

// True if the object is active and has a button bound to `operation` (with that int argument,
// if given).
bool IsActiveButton(const nlohmann::json& object, const std::string& operation,
                    const std::optional<int>& argument);

}  // namespace app_test
