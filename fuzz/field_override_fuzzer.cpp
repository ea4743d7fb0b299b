// Any text as one --set value, applied to the real main scene: a clear refusal or a value that
// fits the field, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "apps/desktop/field_override.h"
#include "apps/desktop/field_override_apply.h"
#include "engine/core/world.h"
#include "fuzz/quiet_log.h"
#include "game/game_modules.h"

namespace {

// The main scene, loaded once and never stepped: overrides land between the creation calls and
// the first frame, as in the game. Values stay set between inputs; every one must fit anyway.
engine::World& SceneWorld() {
  static const std::unique_ptr<engine::World> world = [] {
    auto made = std::make_unique<engine::World>();
    made->MakeCurrent();
    made->Store().SetRoot(PUZZLE_ASSETS_DIR);
    RegisterGameModules(*made);
    if (!made->LoadScene("scenes/main")) {
      __builtin_trap();  // no scene, nothing to fuzz
    }
    return made;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  SceneWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::FieldOverrideResult parsed = app::ParseFieldOverride(text);
  if (parsed.override_.has_value() == !parsed.error.empty()) {
    __builtin_trap();  // exactly one of the two
  }
  if (parsed.override_) {
    app::ApplyFieldOverrides(SceneWorld(), {*parsed.override_});
  }
  return 0;
}
