// Window changes as the player sees them: every frame between one window and the next, filmed
// from the real executable, stays about as bright as the two windows (no dip to the dark clear
// colour while the new window fades in).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/app/e2e_helpers.h"
#include "tests/e2e/navigation/tap_session.h"

namespace {

// Frames until the start-up notice (2 s) has gone and the main menu has faded in.
constexpr int kStartFrames = 140;
// Mean brightness (0..255) a frame of a change may fall below the darker of its two windows.
constexpr double kAllowedDip = 12.0;

double MeanBrightness(const std::filesystem::path& path) {
  const app_test::Image image = app_test::ReadPng(path);
  if (image.rgba.empty()) {
    return -1.0;
  }
  double sum = 0.0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    sum += 0.3 * image.rgba[i] + 0.59 * image.rgba[i + 1] + 0.11 * image.rgba[i + 2];
  }
  return sum / (static_cast<double>(image.rgba.size()) / 4.0);
}

struct Change {
  const char* name;
  const char* operation;
  std::optional<int> argument;
};

TEST(WindowChangeE2E, NoFrameOfAWindowChangeGoesDark) {
  TapSession session("window_change", 640, 360);
  ASSERT_TRUE(session.Look(kStartFrames).contains("objects")) << session.LastOutput();
  const Change changes[] = {
      {"main_to_classify", "OnCklickChoosePattern", 3},
      {"classify_to_main", "BackMainMenu", std::nullopt},
      {"main_to_classify_again", "OnCklickChoosePattern", 1},
      {"classify_to_game_menu", "SelectGame", 1},
      {"game_menu_to_board", "SelectImage", std::nullopt},
      {"board_to_game_menu", "BackGameMenu", std::nullopt},
      {"game_menu_to_main", "BackMainMenu", std::nullopt},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const int64_t before = session.Frame();
    const std::filesystem::path folder = session.Dir() / change.name;
    ASSERT_TRUE(session.StartFilming(folder)) << session.LastOutput();
    ASSERT_TRUE(session.Tap(change.operation, change.argument)) << session.LastError();
    session.StopFilming();
    const int64_t after = session.Frame();
    const double first = MeanBrightness(folder / (std::to_string(before) + ".png"));
    const double last = MeanBrightness(folder / (std::to_string(after) + ".png"));
    ASSERT_GE(first, 0.0);
    ASSERT_GE(last, 0.0);
    const double floor = std::min(first, last) - kAllowedDip;
    for (int64_t frame = before + 1; frame < after; ++frame) {
      const double mean = MeanBrightness(folder / (std::to_string(frame) + ".png"));
      EXPECT_GE(mean, floor) << "frame " << frame << " of " << before << ".." << after
                             << " (windows " << first << " and " << last << ")";
    }
  }
}

}  // namespace
