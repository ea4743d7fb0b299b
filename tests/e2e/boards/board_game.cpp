/*
 * Drives a scripted game from the main menu to a freshly opened board, and turns a JSON dump of
 * that board into plain structs. A test calls Open first, then hands the session's dump to
 * DumpedPlay::From with the board's component type. The result holds the groups in world space
 * together with the camera that projects them, so a test can aim its drags in screen pixels.
 */
#include "tests/e2e/boards/board_game.h"

#include <algorithm>

#include "tests/e2e/app/e2e_helpers.h"

using app_test::ComponentOf;
using app_test::Vec3Of;

BoardGame::BoardGame(const std::string& name, glm::ivec2 screen)
    : ScriptedSession({.name = "boards/" + name,
                       .width = screen.x,
                       .height = screen.y,
                       .seed = 5,
                       .settleFrames = 11,
                       .dt = kFrameTime}) {}

bool BoardGame::Open(int category, int value, int piecesX, int piecesY) {
  Look(54);  // past the start-up notice
  if (!Tap("OnCklickChoosePattern", category) || !Tap("SelectGame", value)) {
    return false;
  }
  // The taps count up from 2 pieces a side: 8 x 6 takes 6 and 4 taps, and a side of 2 takes none.
  if ((piecesX > 2 && !TapRepeatedly("NextSizeX", piecesX - 2)) ||
      (piecesY > 2 && !TapRepeatedly("NextSizeY", piecesY - 2))) {
    return false;
  }
  // Read back from the game, so a tap that did not count fails here and not later as a wrong
  // number of groups.
  if (Statics()["Game.piecesX"] != piecesX || Statics()["Game.piecesY"] != piecesY) {
    SetError("the game menu shows other piece counts: " + Statics().dump());
    return false;
  }
  if (!Tap("SelectImage")) {
    return false;
  }
  Look(7);  // past the bake
  return true;
}

std::optional<DumpedPlay> DumpedPlay::From(const nlohmann::json& dump, const std::string& type) {
  const auto camera = app_test::DumpedCamera::From(dump);
  if (!camera) {
    return std::nullopt;
  }
  DumpedPlay play;
  play.camera = *camera;
  bool found = false;
  const nlohmann::json& objects = dump.value("objects", nlohmann::json::array());
  // Every group and piece carries its template's name: a group is found by its place in the
  // dump, followed by its piece (depth first).
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const nlohmann::json& object = objects[i];
    // The first match fixes boardPosition, which BoardToWorld needs below; groups listed ahead of
    // the board are therefore skipped.
    if (const nlohmann::json* board = ComponentOf(object, type); board != nullptr && !found) {
      play.fields = (*board)["fields"];
      play.boardPosition = Vec3Of(object["worldPosition"]);
      found = true;
    }
    const nlohmann::json* group = ComponentOf(object, "CellGroup");
    // The bound on i keeps objects[i + 1] inside the array when a group is the last entry.
    if (!found || group == nullptr || !object.value("activeInHierarchy", false) ||
        i + 1 >= objects.size()) {
      continue;
    }
    const nlohmann::json* cell = ComponentOf(objects[i + 1], "Cell");
    if (cell == nullptr) {
      continue;
    }
    const nlohmann::json& cellFields = (*cell)["fields"];
    DumpedGroup g;
    g.index = (*group)["fields"]["index"].get<int>();
    g.setted = (*group)["fields"]["setted"].get<bool>();
    g.posX = cellFields["data"]["posX"].get<int>();
    g.posY = cellFields["data"]["posY"].get<int>();
    g.position = Vec3Of(object["worldPosition"]);
    g.rightPos = BoardToWorld(play, Vec3Of(cellFields["rightPos"]));
    play.groups.push_back(g);
  }
  if (!found) {
    return std::nullopt;
  }
  return play;
}

// The result points into groups, so it dangles once the play is destroyed or groups reallocates.
const DumpedGroup* DumpedPlay::WithIndex(int index) const {
  const auto it = std::find_if(groups.begin(), groups.end(),
                               [index](const DumpedGroup& g) { return g.index == index; });
  return it == groups.end() ? nullptr : &*it;
}

// Also used as a GoogleTest parameter name, which allows only letters, digits and underscores and
// must be unique in its suite: two cases that differ in category alone would clash.
std::string GameCaseName(glm::ivec2 pieces, glm::ivec2 screen) {
  return std::to_string(pieces.x) + "x" + std::to_string(pieces.y) + "_at_" +
         std::to_string(screen.x) + "x" + std::to_string(screen.y);
}

bool HasWindow(const app_test::ScriptedSession& game, const std::string& name) {
  const std::vector<std::string> windows = game.Windows();
  return std::find(windows.begin(), windows.end(), name) != windows.end();
}
