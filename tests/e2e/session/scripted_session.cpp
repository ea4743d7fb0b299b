#include "tests/e2e/session/scripted_session.h"

#include <fstream>
#include <sstream>

#include "tests/e2e/app/e2e_helpers.h"

namespace app_test {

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

ScriptedSession::ScriptedSession(SessionOptions options)
    : options_(std::move(options)), dir_(OutputDir(options_.name)) {}

bool ScriptedSession::Run(const std::vector<std::string>& extra) {
  {
    std::ofstream script(dir_ / "input.txt");
    for (const std::string& line : script_) {
      script << line << "\n";
    }
  }
  std::vector<std::string> args = {
      "--size",   std::to_string(options_.width) + "x" + std::to_string(options_.height),
      "--seed",   std::to_string(options_.seed),
      "--frames", std::to_string(frame_),
      "--input",  (dir_ / "input.txt").string()};
  if (!options_.ads.empty()) {
    args.insert(args.end(), {"--ads", options_.ads});
  }
  if (!options_.scene.empty()) {
    args.insert(args.end(), {"--scene", options_.scene});
  }
  if (options_.dt) {
    args.insert(args.end(), {"--dt", std::to_string(*options_.dt)});  // the last one counts
  }
  args.insert(args.end(), extra.begin(), extra.end());
  const RunResult result = RunHeadless(args);
  output_ = result.output;
  if (!result.exited || result.exitCode != 0) {
    error_ = "the game did not exit cleanly (code " + std::to_string(result.exitCode) +
             "): " + result.output;
    return false;
  }
  return true;
}

const nlohmann::json& ScriptedSession::Look(int frames) {
  frame_ += frames;
  const std::filesystem::path dump = dir_ / "dump.json";
  std::filesystem::remove(dump);
  dump_ = nlohmann::json();
  if (Run({"--dump", std::to_string(frame_) + ":" + dump.string()})) {
    dump_ = ReadJson(dump);
  }
  return dump_;
}

const nlohmann::json* ScriptedSession::FindButtonRect(const std::string& operation,
                                                      const std::optional<int>& argument) const {
  if (!dump_.contains("objects")) {
    return nullptr;
  }
  // By reference: the rect returned points into the dump.
  for (const nlohmann::json& object : dump_.at("objects")) {
    if (IsActiveButton(object, operation, argument)) {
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

bool ScriptedSession::TapObject(const std::string& path) {
  const nlohmann::json* object = FindObject(dump_, path);
  const nlohmann::json* rect = object != nullptr && object->value("activeInHierarchy", false)
                                   ? ScreenRectOf(*object)
                                   : nullptr;
  if (rect == nullptr) {
    error_ = "no active object with a screen rect at " + path;
    return false;
  }
  const glm::vec2 centre{(*rect)[0].get<float>() + (*rect)[2].get<float>() / 2,
                         (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2};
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
    frame_ += i + 1 < times ? gap : 0;
  }
  Look(options_.settleFrames);
  return true;
}

const nlohmann::json& ScriptedSession::Key(const std::string& key) {
  script_.push_back(std::to_string(frame_ + 1) + " key " + key);
  return Look(options_.settleFrames);
}

void ScriptedSession::PressAt(glm::vec2 point) {
  AddEvent(++frame_, "down", point);
}

void ScriptedSession::MoveTo(glm::vec2 from, glm::vec2 to, int moves) {
  for (int i = 1; i <= moves; ++i) {
    AddEvent(++frame_, "move", from + (to - from) * (static_cast<float>(i) / moves));
  }
}

void ScriptedSession::ReleaseAt(glm::vec2 point) {
  AddEvent(++frame_, "up", point);
}

void ScriptedSession::DragScript(glm::vec2 from, glm::vec2 to, int moves) {
  PressAt(from);
  MoveTo(from, to, moves);
  ReleaseAt(to);
}

bool ScriptedSession::Screenshot(const std::filesystem::path& path) {
  return Run({"--screenshot", std::to_string(frame_) + ":" + path.string()});
}

bool ScriptedSession::Film(int64_t first, int64_t last, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> extra;
  for (int64_t frame = first; frame <= last; ++frame) {
    extra.push_back("--screenshot");
    extra.push_back(std::to_string(frame) + ":" +
                    (folder / (std::to_string(frame) + ".png")).string());
  }
  return Run(extra);
}

const nlohmann::json& ScriptedSession::LookWithScreenshot(int frames,
                                                          const std::filesystem::path& path) {
  frame_ += frames;
  const std::filesystem::path dump = dir_ / "dump.json";
  std::filesystem::remove(dump);
  dump_ = nlohmann::json();
  if (Run({"--dump", std::to_string(frame_) + ":" + dump.string(), "--screenshot",
           std::to_string(frame_) + ":" + path.string()})) {
    dump_ = ReadJson(dump);
  }
  return dump_;
}

std::vector<std::string> ScriptedSession::Windows() const {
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

void ScriptedSession::AddEvent(int64_t frame, const char* verb, glm::vec2 point) {
  std::ostringstream line;
  line << frame << " " << verb << " " << point.x << " " << point.y;
  script_.push_back(line.str());
}

}  // namespace app_test
