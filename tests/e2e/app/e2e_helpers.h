#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/app/puzzle_process.h"

namespace app_test {

// A fresh folder for one test's outputs (screenshots, dumps, scripts).
std::filesystem::path OutputDir(const std::string& testName);

// Runs headless with a fixed frame time, so runs are repeatable and fast.
RunResult RunHeadless(const std::filesystem::path& executable, std::vector<std::string> args);
inline RunResult RunHeadless(std::vector<std::string> args) {
  return RunHeadless(PuzzleExecutable(), std::move(args));
}

nlohmann::json ReadJson(const std::filesystem::path& path);

// The dump entry of the object at `path`, or null.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path);
// The entry of the first component of `type` on the object at `path`, or null.
const nlohmann::json* FindComponent(const nlohmann::json& dump, const std::string& path,
                                    const std::string& type);
// The same on a dumped object's entry.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type);
// The dumped object's screen rect (x, y, width, height; top-left origin), or null if it has none.
const nlohmann::json* ScreenRectOf(const nlohmann::json& object);

// RGBA8 pixels of a PNG, top row first; empty when unreadable.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};
Image ReadPng(const std::filesystem::path& path);

}  // namespace app_test
