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

bool ScriptedSession::Tap(const std::string& operation, std::optional<int> argument) {
  if (!dump_.contains("objects")) {
    Look();
  }
  for (const nlohmann::json& object : dump_.value("objects", nlohmann::json::array())) {
    const nlohmann::json* rect =
        IsActiveButton(object, operation, argument) ? ScreenRectOf(object) : nullptr;
    if (rect == nullptr) {
      continue;
    }
    const glm::vec2 centre{(*rect)[0].get<float>() + (*rect)[2].get<float>() / 2,
                           (*rect)[1].get<float>() + (*rect)[3].get<float>() / 2};
    AddEvent(frame_ + 1, "down", centre);
    AddEvent(frame_ + 2, "up", centre);
    Look(options_.settleFrames);
    return true;
  }
  error_ = "no active button bound to " + operation +
           (argument ? "(" + std::to_string(*argument) + ")" : std::string());
  return false;
}

void ScriptedSession::DragScript(glm::vec2 from, glm::vec2 to, int moves) {
  AddEvent(frame_ + 1, "down", from);
  for (int i = 1; i <= moves; ++i) {
    AddEvent(frame_ + 1 + i, "move", from + (to - from) * (static_cast<float>(i) / moves));
  }
  AddEvent(frame_ + 2 + moves, "up", to);
  frame_ += 2 + moves;
}

bool ScriptedSession::Screenshot(const std::filesystem::path& path) {
  return Run({"--screenshot", std::to_string(frame_) + ":" + path.string()});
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
