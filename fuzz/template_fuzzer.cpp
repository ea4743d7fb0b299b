// Any text as a template file, started as the scene: the reader and the field codecs refuse
// what does not fit with a log line, and whatever they accept runs for a few frames with the
// game's whole module set and the real assets, then is torn down by the next scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "fuzz/quiet_log.h"
#include "game/game_modules.h"
#include "game/game_statics.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One world for the whole run: building the module set per input would cost more than the
// input. Each input replaces the scene, as the game's own scene switches do.
engine::World& FuzzWorld() {
  static const std::unique_ptr<engine::World> world = [] {
    auto made = std::make_unique<engine::World>();
    made->MakeCurrent();
    made->Store().SetRoot(PUZZLE_ASSETS_DIR);
    RegisterGameModules(*made);
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  FuzzWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World& world = FuzzWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<nlohmann::json> document = engine::ParseJson(text, "fuzz.json");
  if (!document) {
    return 0;
  }
  const std::string path = "scenes/fuzz";
  auto scene = engine::Template::FromJson(world, world.Store(), *document, "fuzz.json", path);
  if (!scene) {
    return 0;
  }
  ResetGameStatics();
  world.Store().Add<engine::Template>(path, scene);
  if (world.LoadScene(path)) {
    world.Step(kDt);
    world.Step(kDt);
  }
  return 0;
}
