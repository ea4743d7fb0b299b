#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "tests/e2e/session/dumped_camera.h"
#include "tests/e2e/session/scripted_session.h"

// One scripted game of the real executable on any board kind (see ScriptedSession), at seed 5,
// on a device that draws 20 frames a second: glides take a third of the frames they take at 60.
class BoardGame : public app_test::ScriptedSession {
 public:
  static constexpr float kFrameTime = 1.0f / 20.0f;

  BoardGame(const std::string& name, glm::ivec2 screen);

  // Main menu -> category (1 landscapes, 2 patterns, 3 night sky) -> the game kind `value`
  // (1 jigsaw, 2 mosaic, 3 logic) -> piecesX x piecesY -> first picture, and past the bake.
  // False (with LastError) on failure.
  bool Open(int category, int value, int piecesX, int piecesY);
  glm::vec2 ScreenSize() const {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
  }
};

// One group of a board and its single piece, as the dump shows them.
struct DumpedGroup {
  int index = 0;
  int posX = 0;
  int posY = 0;
  glm::vec3 position{0};  // world
  glm::vec3 rightPos{0};  // world: where the piece belongs
  bool setted = false;
};

// A board as a player sees it in a dump: its component's fields, its groups in scene order and
// the main camera.
struct DumpedPlay {
  nlohmann::json fields;
  glm::vec3 boardPosition{0};  // world
  std::vector<DumpedGroup> groups;
  app_test::DumpedCamera camera;

  // The first board component of `type` in the dump, or nothing.
  static std::optional<DumpedPlay> From(const nlohmann::json& dump, const std::string& type);
  bool Gameover() const { return fields.value("gameover", false); }
  const DumpedGroup* WithIndex(int index) const;
  glm::vec2 ToScreen(glm::vec3 world, glm::vec2 screen) const {
    return camera.ToScreen(world, screen);
  }
};

// A board-space point of the board (its root carries no scale or rotation) in the world.
inline glm::vec3 BoardToWorld(const DumpedPlay& play, glm::vec3 board) {
  return board + glm::vec3(play.boardPosition.x, play.boardPosition.y, 0);
}

// Names a game case after its piece counts and screen size.
std::string GameCaseName(glm::ivec2 pieces, glm::ivec2 screen);

// One whole game of a parameterised play: piece counts, screen and category.
struct GameCase {
  glm::ivec2 pieces;
  glm::ivec2 screen;
  int category;  // the kinds of the three categories share the board, not the pictures

  static std::string Name(const testing::TestParamInfo<GameCase>& info) {
    return GameCaseName(info.param.pieces, info.param.screen);
  }
};

inline void PrintTo(const GameCase& c, std::ostream* out) {
  *out << GameCaseName(c.pieces, c.screen) << " in category " << c.category;
}

bool HasWindow(const app_test::ScriptedSession& game, const std::string& name);
