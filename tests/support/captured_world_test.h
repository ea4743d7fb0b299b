#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace test {

// A test with a world of its own in `world` (made by the derived fixture) and the log captured
// into `log`, error lines into `errors` as well, with standard error kept quiet. The world goes
// before the capture ends, so its last lines are still seen.
class CapturedWorldTest : public ::testing::Test {
 protected:
  CapturedWorldTest() {
    engine::SetLogToStderr(false);
    engine::SetLogListener([this](engine::LogLevel level, std::string_view line) {
      log.emplace_back(line);
      if (level == engine::LogLevel::Error) {
        errors.emplace_back(line);
      }
    });
  }
  ~CapturedWorldTest() override {
    world.reset();
    engine::SetLogListener(nullptr);
    engine::SetLogToStderr(true);
  }

  bool LogHas(std::string_view part) const {
    for (const std::string& line : log) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> log;
  std::vector<std::string> errors;
  std::unique_ptr<engine::World> world;
};

}  // namespace test
