#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/log_capture.h"

namespace test {

// A headless World stepped with a fixed frame time, its store rooted at the staged assets
// (or at a folder the test chooses), the log captured. Register the component types a test
// needs through world.Registry() before loading templates or cloning.
//
//   class MyTest : public test::WorldTest {};
//   TEST_F(MyTest, Something) { auto& o = world.CreateObject("A"); Step(); ... }
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
#ifdef PUZZLE_ASSETS_DIR
    world.Store().SetRoot(PUZZLE_ASSETS_DIR);
#endif
    world.Random().Seed(12345);
  }

  // Steps `frames` frames of `dt` seconds each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Step(dt);
    }
  }
  // Steps until at least `seconds` of unscaled frame time have passed.
  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames < 1 ? 1 : frames);
  }

  // A scratch folder for files a test writes (templates, broken assets), removed afterwards.
  std::filesystem::path ScratchDir() {
    if (scratch_.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      scratch_ = std::filesystem::temp_directory_path() /
                 ("puzzle_test_" + std::string(info->test_suite_name()) + "_" + info->name());
      std::filesystem::remove_all(scratch_);
      std::filesystem::create_directories(scratch_);
    }
    return scratch_;
  }
  ~WorldTest() override {
    if (!scratch_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_, ignored);
    }
  }

  LogCapture log;  // before the world: the world's last log lines are still captured
  engine::World world;
  float dt = 0.1f;

 private:
  std::filesystem::path scratch_;
};

}  // namespace test
