/*
 * Starts the game with fixed headless arguments and reads back what a run left behind: JSON dumps,
 * the object and component entries in them, and PNG pixels. The lookups return pointers into the
 * dump they are given, so it must stay alive and unchanged while they are in use.
 */
#include "tests/e2e/app/e2e_helpers.h"

#include <fstream>

#include <stb/stb_image.h>

namespace app_test {

namespace fs = std::filesystem;

fs::path OutputDir(const std::string& testName) {
  const fs::path dir = fs::path(PUZZLE_BINARY_DIR) / "tests/e2e/app/out" / testName;
  // Emptied first, so outputs of an earlier run cannot satisfy a test. A second call with the same
  // name deletes what the first one collected.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

RunResult RunHeadless(const fs::path& executable, std::vector<std::string> args) {
  args.insert(args.begin(), {"--headless", "--dt", "0.0166667"});
  return RunProcess(executable, args);
}

nlohmann::json ReadJson(const fs::path& path) {
  // A missing file reads as empty text, and that or broken JSON gives a discarded value instead of
  // an exception; FindObject then returns null.
  return nlohmann::json::parse(ReadFile(path), nullptr, /*allow_exceptions=*/false);
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
  if (!dump.contains("objects")) {
    return nullptr;
  }
  for (const nlohmann::json& object : dump["objects"]) {
    if (object.value("path", "") == path) {
      return &object;
    }
  }
  return nullptr;
}

const nlohmann::json* FindComponent(const nlohmann::json& dump, const std::string& path,
                                    const std::string& type) {
  const nlohmann::json* object = FindObject(dump, path);
  return object == nullptr ? nullptr : ComponentOf(*object, type);
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object["components"]) {
    if (component.value("type", "") == type) {
      return &component;
    }
  }
  return nullptr;
}

const nlohmann::json* ScreenRectOf(const nlohmann::json& object) {
  for (const nlohmann::json& component : object["components"]) {
    if (component.contains("screenRect")) {
      return &component["screenRect"];
    }
  }
  return nullptr;
}

Image ReadPng(const fs::path& path) {
  Image image;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file stores, which the size below relies on: 320x180
  // gives 230,400 bytes.
  stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (pixels == nullptr) {
    return {};
  }
  image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace app_test
