#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "tests/e2e/session/dumped_camera.h"
#include "tests/e2e/session/scripted_session.h"

// One scripted jigsaw game of the real executable (see ScriptedSession), at seed 11, looking 30
// frames after each tap.
class JigsawSession : public app_test::ScriptedSession {
 public:
  JigsawSession(const std::string& name, int width, int height);

  // Press at `from`, four moves to `to`, release there: six frames.
  void Drag(glm::vec2 from, glm::vec2 to) { DragScript(from, to, 4); }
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
  app_test::DumpedCamera camera;
  std::vector<glm::vec4> buttons;  // screen rects (x, y, w, h), top-left origin

  static std::optional<DumpedBoard> From(const nlohmann::json& dump);
  glm::vec2 ToScreen(glm::vec3 world, glm::vec2 screen) const;
  // A point of the piece's cell that no piece in front of it covers and no button lies over.
  std::optional<glm::vec3> FreePoint(std::size_t piece, glm::vec2 screen) const;
};
