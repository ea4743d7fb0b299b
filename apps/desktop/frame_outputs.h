#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/desktop/command_line.h"

namespace engine {
class World;
class Renderer;
}  // namespace engine

namespace app {

// Writes the inspector dump of the world as it stands (with the renderer's stats, if given);
// returns an error text, empty on success.
std::string WriteDumpFile(const std::string& path, engine::World& world,
                          const engine::Renderer* renderer);
// Writes the screen as the last rendered frame left it as a PNG; returns an error text.
std::string WriteScreenshotFile(const std::string& path, engine::Renderer& renderer);

// The screenshots and inspector dumps asked for on the command line, written after their
// frames. A file that cannot be written is logged and remembered, so the run can end with a
// failure instead of pretending it produced everything.
class FrameOutputs {
 public:
  FrameOutputs(std::vector<FrameOutput> screenshots, std::vector<FrameOutput> dumps)
      : screenshots_(std::move(screenshots)), dumps_(std::move(dumps)) {}

  bool WantsScreenshot(int64_t frame) const;

  // Call after the frame was rendered and before it is presented.
  void WriteScreenshots(int64_t frame, engine::Renderer& renderer);
  void WriteDumps(int64_t frame, engine::World& world, const engine::Renderer* renderer);

  // Logs every output whose frame never came (the game quit or the window was closed first).
  // Not a failure: the run ended the way the game or the player chose.
  void ReportUnwritten(int64_t lastFrame) const;

  bool Failed() const { return failed_; }

 private:
  std::vector<FrameOutput> screenshots_;
  std::vector<FrameOutput> dumps_;
  bool failed_ = false;
};

}  // namespace app
