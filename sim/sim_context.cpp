/*
 * Sets up the state the simulated classes share, builds their full class names, and guards
 * listener calls and access to views.
 */
#include "sim/sim_context.h"

#include "engine/core/log.h"

namespace sim {

// Members are initialised in the order the struct declares them: options has to precede clock, and
// clock and activity have to precede the two threads that use them.
SimContext::SimContext(engine::World& world_, SimOptions options_)
    : world(world_),
      options(std::move(options_)),
      clock(options.clock),
      ui("android-ui", clock, &activity),
      sdk("tessaly-sdk", clock, &activity) {}

std::string SimContext::SdkClass(const std::string& simpleName) const {
  return options.sdkPackage + "." + simpleName;
}

std::string SimContext::SdkListener(const std::string& simpleName) const {
  return options.sdkPackage + ".listener." + simpleName;
}

void SimContext::Notify(const engine::JavaRef& listener, const std::string& method,
                        engine::JavaArgs args) const {
  if (!listener) {
    engine::LogError("Tessaly SDK: no listener for " + method);
    return;
  }
  // An exception stopped here lets the caller carry on: after a close, for instance, the next load
  // still starts even if the closed callback threw.
  try {
    runtime->Callback(listener, method, args);
  } catch (const std::exception& e) {
    engine::LogError("Tessaly SDK: listener " + listener->ClassName() + "." + method +
                     " threw: " + e.what());
  }
}

void SimContext::RequireUiThread(const std::string& what) const {
  if (!ui.IsCurrent()) {
    throw engine::JavaException(
        "android.view.ViewRootImpl$CalledFromWrongThreadException: Only the original thread "
        "that created a view hierarchy can touch its views (" +
        what + ")");
  }
}

}  // namespace sim
