#include "tests/e2e/navigation/tap_session.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/e2e/app/e2e_helpers.h"

namespace {

// Frames between a tap and the next look: the click, the window's load, its first frame and
// its fade-in.
constexpr int kSettleFrames = 24;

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
      if (argument && (!binding["argument"].is_number_integer() ||
                       binding["argument"].get<int>() != *argument)) {
        continue;
      }
      return true;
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

}  // namespace

TapSession::TapSession(std::string name, int width, int height)
    : dir_(app_test::OutputDir("navigation/" + name)), width_(width), height_(height) {}

bool TapSession::Run(const std::vector<std::string>& extra) {
  {
    std::ofstream script(dir_ / "input.txt");
    for (const std::string& line : script_) {
      script << line << "\n";
    }
  }
  std::vector<std::string> args = {
      "--size",   std::to_string(width_) + "x" + std::to_string(height_),
      "--seed",   "3",
      "--frames", std::to_string(frame_),
      "--input",  (dir_ / "input.txt").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const app_test::RunResult result = app_test::RunHeadless(args);
  output_ = result.output;
  if (!result.exited || result.exitCode != 0) {
    error_ = "the game did not exit cleanly (code " + std::to_string(result.exitCode) + ")";
    return false;
  }
  return true;
}

const nlohmann::json& TapSession::Look(int frames) {
  frame_ += frames;
  const std::filesystem::path dump = dir_ / "dump.json";
  std::filesystem::remove(dump);
  dump_ = nlohmann::json();
  if (Run({"--dump", std::to_string(frame_) + ":" + dump.string()})) {
    dump_ = app_test::ReadJson(dump);
  }
  return dump_;
}

bool TapSession::Tap(const std::string& operation, std::optional<int> argument) {
  if (!dump_.contains("objects")) {
    Look();
  }
  for (const nlohmann::json& object : dump_["objects"]) {
    if (!IsActiveButton(object, operation, argument)) {
      continue;
    }
    const nlohmann::json* rect = ScreenRect(object);
    if (rect == nullptr) {
      break;
    }
    const float x = (*rect)[0].get<float>() + (*rect)[2].get<float>() / 2;
    const float y = (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2;
    std::ostringstream down, up;
    down << frame_ + 1 << " down " << x << " " << y;
    up << frame_ + 2 << " up " << x << " " << y;
    script_.push_back(down.str());
    script_.push_back(up.str());
    Look(kSettleFrames);
    return true;
  }
  error_ = "no active button bound to " + operation +
           (argument ? "(" + std::to_string(*argument) + ")" : std::string());
  return false;
}

void TapSession::Drag(glm::vec2 from, glm::vec2 to) {
  constexpr int kSteps = 8;
  auto event = [this](int64_t frame, const char* kind, glm::vec2 p) {
    std::ostringstream line;
    line << frame << " " << kind << " " << p.x << " " << p.y;
    script_.push_back(line.str());
  };
  event(frame_ + 1, "down", from);
  for (int i = 1; i <= kSteps; ++i) {
    event(frame_ + 1 + i, "move", from + (to - from) * (static_cast<float>(i) / kSteps));
  }
  event(frame_ + 2 + kSteps, "up", to);
  Look(kSteps + 12);
}

namespace {

struct LoosePiece {
  float depth;
  glm::vec2 current, right;
};

glm::vec2 XY(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

bool TapSession::SolveBoard(int maxDrags) {
  for (int drag = 0; drag < maxDrags; ++drag) {
    glm::vec2 cameraPosition{0.0f};
    float orthographicSize = 0.0f;
    std::vector<LoosePiece> loose;
    bool anyPiece = false;
    for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
      if (!object.value("activeInHierarchy", false)) {
        continue;
      }
      for (const nlohmann::json& component : object["components"]) {
        const std::string type = component.value("type", "");
        const nlohmann::json& fields = component["fields"];
        if (type == "Camera" && fields.value("isMain", false)) {
          cameraPosition = XY(object["worldPosition"]);
          orthographicSize = component.value("orthographicSize", 0.0f);
        } else if (type == "Cell") {
          anyPiece = true;
          const glm::vec2 current = XY(fields["curPos"]), right = XY(fields["rightPos"]);
          if (glm::distance(current, right) > 0.5f) {
            loose.push_back({object["worldPosition"][2].get<float>(), current, right});
          }
        }
      }
    }
    if (!anyPiece || orthographicSize <= 0.0f) {
      error_ = "no board pieces or no main camera in the dump";
      return false;
    }
    if (loose.empty()) {
      return true;
    }
    // The nearest piece (most negative depth) is the one a press picks.
    const LoosePiece& piece = *std::min_element(
        loose.begin(), loose.end(),
        [](const LoosePiece& a, const LoosePiece& b) { return a.depth < b.depth; });
    const float pixelsPerUnit = static_cast<float>(height_) / (2.0f * orthographicSize);
    auto toScreen = [&](glm::vec2 world) {
      const glm::vec2 p = (world - cameraPosition) * pixelsPerUnit;
      return glm::vec2(width_ / 2.0f + p.x, height_ / 2.0f - p.y);
    };
    Drag(toScreen(piece.current), toScreen(piece.right));
  }
  error_ = "the board was not solved in " + std::to_string(maxDrags) + " drags";
  return false;
}

bool TapSession::Screenshot(const std::filesystem::path& path) {
  return Run({"--screenshot", std::to_string(frame_) + ":" + path.string()});
}

std::vector<std::string> TapSession::Windows() const {
  std::vector<std::string> names;
  const std::string prefix = "Canvas/UIRoot/";
  for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
    const std::string path = object.value("path", "");
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
        object.value("active", false)) {
      names.push_back(path.substr(prefix.size()));
    }
  }
  return names;
}
