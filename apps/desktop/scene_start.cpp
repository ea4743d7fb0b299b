/*
 * Turns a scene name into a store path and loads it after checking that the path is acceptable and
 * that the template exists. Each failing step logs its own reason and returns false, so loading is
 * only tried on a path that passed both checks.
 */
#include "apps/desktop/scene_start.h"

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace app {
namespace {

constexpr const char* kMainScene = "main";

std::string StorePath(const std::string& scene) {
  return "scenes/" + scene;
}

}  // namespace

bool StartScene(engine::World& world, const std::string& requested) {
  const std::string scene = requested.empty() ? kMainScene : requested;
  // A result here is the reason for refusal, not a success. The prefixed path is checked, for
  // example "scenes/main".
  if (const auto refused = engine::ResourceStore::CheckPath(StorePath(scene))) {
    engine::LogError("Scene '" + scene + "' refused: " + *refused);
    return false;
  }
  engine::ResourceStore& store = world.Store();
  if (!store.Exists<engine::Template>(StorePath(scene))) {
    engine::LogError("Scene '" + scene +
                     "' not found: " + store.WhyNotFound<engine::Template>(StorePath(scene)));
    return false;
  }
  if (!world.LoadScene(StorePath(scene))) {
    engine::LogError("Scene '" + scene + "' could not be loaded (see above)");
    return false;
  }
  engine::Log("Scene '" + scene + "' started");
  return true;
}

}  // namespace app
