#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

// One scripted game of the real executable, replayed from the start for every look: taps and
// drags are appended to the input script (screen pixels, origin top-left), and each Look()
// runs headless up to the current frame and reads the inspector dump there.
class JigsawSession {
 public:
  JigsawSession(std::string name, int width, int height);

  const nlohmann::json& Look(int frames = 0);
  // Taps the active button bound to `operation` (with that argument, if given).
  bool Tap(const std::string& operation, std::optional<int> argument = std::nullopt);
  // Press at `from`, four moves to `to`, release there: six frames.
  void Drag(glm::vec2 from, glm::vec2 to);
  bool Screenshot(const std::filesystem::path& path);

  std::vector<std::string> Windows() const;
  const nlohmann::json& Dump() const { return dump_; }
  const std::string& LastError() const { return error_; }
  std::filesystem::path Dir() const { return dir_; }

 private:
  bool Run(const std::vector<std::string>& extra);

  std::filesystem::path dir_;
  int width_, height_;
  int64_t frame_ = 0;
  std::vector<std::string> script_;
  nlohmann::json dump_;
  std::string error_;
};

// A loose piece as the dump shows it.
struct DumpedPiece {
  int posX = 0;
  int posY = 0;
  glm::vec3 centre{0};  // world position of the display quad; z = its depth
  glm::vec3 rightPos{0};
};

// What a player sees of a jigsaw board in a dump: its pieces, cell size and the main camera.
struct DumpedBoard {
  std::vector<DumpedPiece> loose;
  int placed = 0;
  int sizeCellX = 0;
  int sizeCellY = 0;
  bool gameover = false;
  float cameraSize = 0;
  glm::vec2 cameraPosition{0};
  std::vector<glm::vec4> buttons;  // screen rects (x, y, w, h), top-left origin

  static std::optional<DumpedBoard> From(const nlohmann::json& dump);
  glm::vec2 ToScreen(glm::vec3 world, glm::vec2 screen) const;
  // A point of the piece's cell that no piece in front of it covers and no button lies over.
  std::optional<glm::vec3> FreePoint(std::size_t piece, glm::vec2 screen) const;
};
