#pragma once

#include <atomic>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/platform/java_runtime.h"
#include "sim/ad_screen.h"
#include "sim/sim_options.h"
#include "sim/task_thread.h"

namespace engine {
class World;
}

namespace sim {

struct SimContext;

// The simulated Android side of one run: the Java runtime with every stand-in registered,
// handed to the world as its Java bridge; the Android UI thread and the SDK's thread; the
// simulated screen with its overlay. Destruction takes the bridge from the world and joins the
// threads; the world must outlive it.
class Simulation {
 public:
  Simulation(engine::World& world, SimOptions options);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The frame loop calls this before each Step with the real (unscaled) frame time: a driven
  // clock advances by it and the threads finish what came due, so callbacks land in the same
  // frame on every run. A real clock ignores it.
  void BeforeStep(double frameSeconds);
  // Blocks until neither thread has anything due (tests drive the clock, then settle). On a
  // driven clock the threads run only here, between frames: what the game posts during a frame
  // waits for the next one, whatever the threads' timing.
  void Settle();

  engine::JavaRuntime& Runtime() { return *runtime_; }
  const SimOptions& Options() const;
  SimClock& Clock();
  AdScreen& Screen();
  TaskThread& UiThread();
  TaskThread& SdkThread();

  // The inspector's view: mode, clock, ad views up, pending callbacks, last toast, calls.
  nlohmann::json State() const;
  // Adds the static "AndroidSim" to the world's inspector dump.
  void AddToInspector(engine::World& world) const;

 private:
  void SetThreadsHeld(bool held);

  engine::World& world_;
  std::shared_ptr<engine::JavaRuntime> runtime_;
  std::shared_ptr<SimContext> context_;
};

}  // namespace sim
