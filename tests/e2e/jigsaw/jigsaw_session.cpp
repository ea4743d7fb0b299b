#include "tests/e2e/jigsaw/jigsaw_session.h"

#include <cmath>

#include "tests/e2e/app/e2e_helpers.h"

namespace {

using app_test::ComponentOf;
using app_test::ScreenRectOf;
using app_test::Vec3Of;

}  // namespace

JigsawSession::JigsawSession(const std::string& name, int width, int height)
    : ScriptedSession({.name = "jigsaw/" + name,
                       .width = width,
                       .height = height,
                       .seed = 11,
                       .settleFrames = 30}) {}

std::optional<DumpedBoard> DumpedBoard::From(const nlohmann::json& dump) {
  DumpedBoard board;
  bool found = false;
  for (const nlohmann::json& object : dump.value("objects", nlohmann::json::array())) {
    const std::string path = object.value("path", "");
    if (const nlohmann::json* jigsaw = ComponentOf(object, "Board_Puzzle")) {
      const nlohmann::json& fields = (*jigsaw)["fields"];
      board.sizeCellX = fields["sizeCellX"].get<int>();
      board.sizeCellY = fields["sizeCellY"].get<int>();
      board.gameover = fields["gameover"].get<bool>();
      found = true;
    }
    if (object.value("activeInHierarchy", false) && ComponentOf(object, "Button") != nullptr) {
      if (const nlohmann::json* rect = ScreenRectOf(object)) {
        board.buttons.push_back({(*rect)[0].get<float>(), (*rect)[1].get<float>(),
                                 (*rect)[2].get<float>(), (*rect)[3].get<float>()});
      }
    }
  }
  // Every group and piece has the template's name, so a piece's display quad is found by
  // position in the dump: the piece's first child, right after it (depth first).
  const nlohmann::json& objects = dump.value("objects", nlohmann::json::array());
  for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
    const nlohmann::json* cell = ComponentOf(objects[i], "Cell");
    if (cell == nullptr || !objects[i].value("activeInHierarchy", false) ||
        !objects[i + 1].value("path", "").ends_with("/CellQuad")) {
      continue;
    }
    const nlohmann::json& fields = (*cell)["fields"];
    DumpedPiece piece;
    piece.posX = fields["data"]["posX"].get<int>();
    piece.posY = fields["data"]["posY"].get<int>();
    piece.rightPos = Vec3Of(fields["rightPos"]);
    piece.centre = Vec3Of(objects[i + 1]["worldPosition"]);
    // Placed pieces lie exactly on their right place, at the placed depth.
    const bool placed = piece.centre.z == -1.0f && piece.centre.x == piece.rightPos.x &&
                        piece.centre.y == piece.rightPos.y;
    if (placed) {
      ++board.placed;
    } else {
      board.loose.push_back(piece);
    }
  }
  const auto camera = app_test::DumpedCamera::From(dump);
  if (!found || !camera) {
    return std::nullopt;
  }
  board.camera = *camera;
  return board;
}

glm::vec2 DumpedBoard::ToScreen(glm::vec3 world, glm::vec2 screen) const {
  return camera.ToScreen(world, screen);
}

std::optional<glm::vec3> DumpedBoard::FreePoint(std::size_t index, glm::vec2 screen) const {
  const DumpedPiece& piece = loose[index];
  const glm::vec2 half{sizeCellX * 0.5f, sizeCellY * 0.5f};
  // A nearer piece's tabs reach up to 0.34 of a cell past its cell.
  const glm::vec2 reach{sizeCellX * 0.35f + 1, sizeCellY * 0.35f + 1};
  for (int gy = 0; gy < 5; ++gy) {
    for (int gx = 0; gx < 5; ++gx) {
      // From the centre outwards, within 0.12 of a cell: a socket bites up to 0.34 of a cell
      // into a piece, and there the piece is not there to press.
      const float fx = ((gx + 2) % 5 - 2) * 0.06f;
      const float fy = ((gy + 2) % 5 - 2) * 0.06f;
      const glm::vec3 point = piece.centre + glm::vec3(fx * 2 * half.x, fy * 2 * half.y, 0);
      bool covered = false;
      for (std::size_t other = 0; other < loose.size() && !covered; ++other) {
        const DumpedPiece& o = loose[other];
        covered = other != index && o.centre.z < piece.centre.z &&
                  std::abs(point.x - o.centre.x) <= half.x + reach.x &&
                  std::abs(point.y - o.centre.y) <= half.y + reach.y;
      }
      const glm::vec2 s = ToScreen(point, screen);
      for (const glm::vec4& b : buttons) {
        covered = covered || (s.x >= b.x - 4 && s.y >= b.y - 4 && s.x <= b.x + b.z + 4 &&
                              s.y <= b.y + b.w + 4);
      }
      if (!covered && s.x > 2 && s.y > 2 && s.x < screen.x - 2 && s.y < screen.y - 2) {
        return point;
      }
    }
  }
  return std::nullopt;
}
