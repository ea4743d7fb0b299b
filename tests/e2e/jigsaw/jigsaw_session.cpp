#include "tests/e2e/jigsaw/jigsaw_session.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/e2e/app/e2e_helpers.h"

namespace {

// Frames between a tap and the next look: the click, the window's load and its fade-in.
constexpr int kSettleFrames = 30;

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
      if (binding.value("operation", "") == operation &&
          (!argument || (binding["argument"].is_number_integer() &&
                         binding["argument"].get<int>() == *argument))) {
        return true;
      }
    }
  }
  return false;
}

const nlohmann::json* ScreenRect(const nlohmann::json& object) {
  for (const nlohmann::json& component : object["components"]) {
    if (component.contains("screenRect")) {
      return &component["screenRect"];
    }
  }
  return nullptr;
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object["components"]) {
    if (component.value("type", "") == type) {
      return &component;
    }
  }
  return nullptr;
}

glm::vec3 Vec3(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::string Event(int64_t frame, const char* verb, glm::vec2 p) {
  std::ostringstream line;
  line << frame << " " << verb << " " << p.x << " " << p.y;
  return line.str();
}

}  // namespace

JigsawSession::JigsawSession(std::string name, int width, int height)
    : dir_(app_test::OutputDir("jigsaw/" + name)), width_(width), height_(height) {}

bool JigsawSession::Run(const std::vector<std::string>& extra) {
  {
    std::ofstream script(dir_ / "input.txt");
    for (const std::string& line : script_) {
      script << line << "\n";
    }
  }
  std::vector<std::string> args = {
      "--size",   std::to_string(width_) + "x" + std::to_string(height_),
      "--seed",   "11",
      "--frames", std::to_string(frame_),
      "--input",  (dir_ / "input.txt").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const app_test::RunResult result = app_test::RunHeadless(args);
  if (!result.exited || result.exitCode != 0) {
    error_ = "the game did not exit cleanly (code " + std::to_string(result.exitCode) +
             "): " + result.output;
    return false;
  }
  return true;
}

const nlohmann::json& JigsawSession::Look(int frames) {
  frame_ += frames;
  const std::filesystem::path dump = dir_ / "dump.json";
  std::filesystem::remove(dump);
  dump_ = nlohmann::json();
  if (Run({"--dump", std::to_string(frame_) + ":" + dump.string()})) {
    dump_ = app_test::ReadJson(dump);
  }
  return dump_;
}

bool JigsawSession::Tap(const std::string& operation, std::optional<int> argument) {
  for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
    const nlohmann::json* rect =
        IsActiveButton(object, operation, argument) ? ScreenRect(object) : nullptr;
    if (rect == nullptr) {
      continue;
    }
    const glm::vec2 centre{(*rect)[0].get<float>() + (*rect)[2].get<float>() / 2,
                           (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2};
    script_.push_back(Event(frame_ + 1, "down", centre));
    script_.push_back(Event(frame_ + 2, "up", centre));
    Look(kSettleFrames);
    return true;
  }
  error_ = "no active button bound to " + operation;
  return false;
}

void JigsawSession::Drag(glm::vec2 from, glm::vec2 to) {
  script_.push_back(Event(frame_ + 1, "down", from));
  for (int i = 1; i <= 4; ++i) {
    script_.push_back(Event(frame_ + 1 + i, "move", from + (to - from) * (i / 4.0f)));
  }
  script_.push_back(Event(frame_ + 6, "up", to));
  frame_ += 6;
}

bool JigsawSession::Screenshot(const std::filesystem::path& path) {
  return Run({"--screenshot", std::to_string(frame_) + ":" + path.string()});
}

std::vector<std::string> JigsawSession::Windows() const {
  std::vector<std::string> names;
  const std::string prefix = "Canvas/UIRoot/";
  for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
    const std::string path = object.value("path", "");
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
        object.value("activeInHierarchy", false)) {
      names.push_back(path.substr(prefix.size()));
    }
  }
  return names;
}

std::optional<DumpedBoard> DumpedBoard::From(const nlohmann::json& dump) {
  DumpedBoard board;
  bool found = false;
  for (const nlohmann::json& object : dump.value("objects", nlohmann::json::array())) {
    const std::string path = object.value("path", "");
    if (const nlohmann::json* camera = Component(object, "Camera");
        camera != nullptr &&
        camera->value("fields", nlohmann::json::object()).value("isMain", false)) {
      board.cameraSize = (*camera)["orthographicSize"].get<float>();
      const glm::vec3 p = Vec3(object["worldPosition"]);
      board.cameraPosition = {p.x, p.y};
    }
    if (const nlohmann::json* jigsaw = Component(object, "Board_Puzzle")) {
      const nlohmann::json& fields = (*jigsaw)["fields"];
      board.sizeCellX = fields["sizeCellX"].get<int>();
      board.sizeCellY = fields["sizeCellY"].get<int>();
      board.gameover = fields["gameover"].get<bool>();
      found = true;
    }
    if (object.value("activeInHierarchy", false) && Component(object, "Button") != nullptr) {
      if (const nlohmann::json* rect = ScreenRect(object)) {
        board.buttons.push_back({(*rect)[0].get<float>(), (*rect)[1].get<float>(),
                                 (*rect)[2].get<float>(), (*rect)[3].get<float>()});
      }
    }
  }
  // Every group and piece has the template's name, so a piece's display quad is found by
  // position in the dump: the piece's first child, right after it (depth first).
  const nlohmann::json& objects = dump.value("objects", nlohmann::json::array());
  for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
    const nlohmann::json* cell = Component(objects[i], "Cell");
    if (cell == nullptr || !objects[i].value("activeInHierarchy", false) ||
        !objects[i + 1].value("path", "").ends_with("/CellQuad")) {
      continue;
    }
    const nlohmann::json& fields = (*cell)["fields"];
    DumpedPiece piece;
    piece.posX = fields["data"]["posX"].get<int>();
    piece.posY = fields["data"]["posY"].get<int>();
    piece.rightPos = Vec3(fields["rightPos"]);
    piece.centre = Vec3(objects[i + 1]["worldPosition"]);
    // Placed pieces lie exactly on their right place, at the placed depth.
    const bool placed = piece.centre.z == -1.0f && piece.centre.x == piece.rightPos.x &&
                        piece.centre.y == piece.rightPos.y;
    if (placed) {
      ++board.placed;
    } else {
      board.loose.push_back(piece);
    }
  }
  if (!found) {
    return std::nullopt;
  }
  return board;
}

glm::vec2 DumpedBoard::ToScreen(glm::vec3 world, glm::vec2 screen) const {
  const float pixelsPerUnit = screen.y / (2.0f * cameraSize);
  return {screen.x / 2 + (world.x - cameraPosition.x) * pixelsPerUnit,
          screen.y / 2 - (world.y - cameraPosition.y) * pixelsPerUnit};
}

std::optional<glm::vec3> DumpedBoard::FreePoint(std::size_t index, glm::vec2 screen) const {
  const DumpedPiece& piece = loose[index];
  const glm::vec2 half{sizeCellX * 0.5f, sizeCellY * 0.5f};
  for (int gy = 0; gy < 5; ++gy) {
    for (int gx = 0; gx < 5; ++gx) {
      // From the centre outwards.
      const float fx = ((gx + 2) % 5 - 2) * 0.18f;
      const float fy = ((gy + 2) % 5 - 2) * 0.18f;
      const glm::vec3 point = piece.centre + glm::vec3(fx * 2 * half.x, fy * 2 * half.y, 0);
      bool covered = false;
      for (std::size_t other = 0; other < loose.size() && !covered; ++other) {
        const DumpedPiece& o = loose[other];
        covered = other != index && o.centre.z < piece.centre.z &&
                  std::abs(point.x - o.centre.x) <= half.x + 1 &&
                  std::abs(point.y - o.centre.y) <= half.y + 1;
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
