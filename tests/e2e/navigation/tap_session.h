#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// One scripted play of the real executable, replayed from the start for every look: taps are
// appended to the input script, and each Look() runs the game headless up to the current frame
// and reads the inspector dump there. Deterministic (fixed dt and seed).
class TapSession {
 public:
  TapSession(std::string name, int width, int height);

  // Runs until `frames` more frames have passed and returns the dump of that frame.
  const nlohmann::json& Look(int frames = 0);
  // Taps the centre of the active button bound to `operation` (with that int argument, if
  // given), as the last dump shows it; false (with a message) when there is none.
  bool Tap(const std::string& operation, std::optional<int> argument = std::nullopt);
  // Presses at `from`, moves in steps to `to` and releases there (screen pixels, top-left).
  void Drag(glm::vec2 from, glm::vec2 to);
  // Drags every loose jigsaw piece of the board to its right place, topmost first, until none
  // is left (at most `maxDrags`); false if the dump shows no pieces.
  bool SolveBoard(int maxDrags = 40);
  // Writes a screenshot of the current frame to `path` (re-running up to it).
  bool Screenshot(const std::filesystem::path& path);

  // The names of the windows under the window root, in child order.
  std::vector<std::string> Windows() const;
  const nlohmann::json& Statics() const { return dump_["statics"]; }
  const std::string& LastError() const { return error_; }
  const std::string& LastOutput() const { return output_; }

 private:
  bool Run(const std::vector<std::string>& extra);

  std::filesystem::path dir_;
  int width_, height_;
  int64_t frame_ = 0;
  std::vector<std::string> script_;
  nlohmann::json dump_;
  std::string error_;
  std::string output_;
};
