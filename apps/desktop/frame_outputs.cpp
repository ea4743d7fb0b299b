/*
 * Saves the world's inspector dump and the rendered screen to disk, either at once through the two
 * free functions or at the frames listed in an output list. The per-frame writers pick the entries
 * of the given frame, and an error text coming back is logged and sets a failure flag that nothing
 * here clears. One failed entry does not stop the ones after it.
 */
#include "apps/desktop/frame_outputs.h"

#include <fstream>

#include "apps/desktop/png_writer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/inspect/frame_dump.h"
#include "engine/render/renderer.h"

namespace app {

std::string WriteDumpFile(const std::string& path, engine::World& world,
                          const engine::Renderer* renderer) {
  // The stats are copied into a local so that the pointer handed to DumpFrame stays valid during
  // the call; without a renderer that pointer is null.
  const engine::RenderStats stats = renderer ? renderer->Stats() : engine::RenderStats{};
  const nlohmann::json dump = engine::DumpFrame(world, renderer ? &stats : nullptr);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << dump.dump(2) << '\n';
  // Closing flushes the buffer, so a late write error reaches the stream state tested below, as
  // does a failed open.
  file.close();
  return file ? std::string() : path + ": cannot write the file";
}

std::string WriteScreenshotFile(const std::string& path, engine::Renderer& renderer) {
  const engine::ScreenPixels pixels = renderer.ReadScreen();
  if (pixels.rgba.empty()) {
    return "nothing has been drawn yet";
  }
  return WritePngBottomUp(path, pixels.width, pixels.height, pixels.rgba);
}

bool FrameOutputs::WantsScreenshot(int64_t frame) const {
  for (const FrameOutput& out : screenshots_) {
    if (out.frame == frame) {
      return true;
    }
  }
  return false;
}

void FrameOutputs::WriteScreenshots(int64_t frame, engine::Renderer& renderer) {
  if (!WantsScreenshot(frame)) {
    return;
  }
  // Read once and shared: two paths asked for the same frame get the same pixels.
  const engine::ScreenPixels pixels = renderer.ReadScreen();
  for (const FrameOutput& out : screenshots_) {
    if (out.frame != frame) {
      continue;
    }
    if (std::string error = WritePngBottomUp(out.path, pixels.width, pixels.height, pixels.rgba);
        !error.empty()) {
      engine::LogError("Screenshot after frame " + std::to_string(frame) + " failed: " + error);
      failed_ = true;
    } else {
      engine::Log("Screenshot after frame " + std::to_string(frame) + ": " + out.path);
    }
  }
}

void FrameOutputs::WriteDumps(int64_t frame, engine::World& world,
                              const engine::Renderer* renderer) {
  for (const FrameOutput& out : dumps_) {
    if (out.frame != frame) {
      continue;
    }
    if (std::string error = WriteDumpFile(out.path, world, renderer); !error.empty()) {
      engine::LogError("Inspector dump after frame " + std::to_string(frame) + " failed: " + error);
      failed_ = true;
    } else {
      engine::Log("Inspector dump after frame " + std::to_string(frame) + ": " + out.path);
    }
  }
}

void FrameOutputs::ReportUnwritten(int64_t lastFrame) const {
  for (const auto& [kind, outputs] :
       {std::pair{"Screenshot", &screenshots_}, {"Inspector dump", &dumps_}}) {
    for (const FrameOutput& out : *outputs) {
      // With a last frame of 10, an entry for 10 had its turn, while one for 11 is reported.
      if (out.frame > lastFrame) {
        engine::Log(std::string(kind) + " for frame " + std::to_string(out.frame) +
                    " not written (" + out.path + "): the run ended after frame " +
                    std::to_string(lastFrame));
      }
    }
  }
}

}  // namespace app
