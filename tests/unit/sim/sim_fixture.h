#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/java_bridge.h"
#include "engine/platform/java_object.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "sim/simulation.h"
#include "tests/support/world_fixture.h"

namespace sim_test {

// What a listener proxy heard, and on which thread.
struct Heard {
  std::string method;
  std::string args;
  std::thread::id thread;
};

class Recorder : public engine::JavaProxyHandler {
 public:
  engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override {
    std::lock_guard lock(mutex_);
    heard_.push_back({method, engine::JavaArgsText(args), std::this_thread::get_id()});
    return {};
  }
  std::vector<Heard> Heard_() const {
    std::lock_guard lock(mutex_);
    return heard_;
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const Heard& heard : Heard_()) {
      methods.push_back(heard.method);
    }
    return methods;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Heard> heard_;
};

// A world with the simulation on a driven clock, an 800 x 600 screen at 160 dpi.
class SimTest : public test::WorldTest {
 protected:
  SimTest() {
    engine::RegisterUiComponents(world.Registry());
    engine::RegisterUiLoaders(world.Store());
    engine::RegisterRenderLoaders(world.Store());
    world.Screen().SetSize(800, 600);
    world.Screen().SetDpi(160);
  }

  void Start(sim::AdsMode mode) {
    simulation = std::make_unique<sim::Simulation>(
        world, sim::OptionsFor(mode, sim::SimClock::Source::Driven));
  }
  // Moves the simulated clock on in small steps, letting the threads finish what came due,
  // and steps the world alongside (posted work reaches the main thread).
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += dt) {
      simulation->BeforeStep(dt);
      world.Step(dt);
    }
  }
  engine::JavaBridge& Java() { return *world.Java(); }
  engine::JavaRef Activity() {
    return std::get<engine::JavaRef>(
        Java().GetStatic(engine::kPlayerClass, engine::kCurrentActivityField));
  }
  std::string Sdk(const std::string& name) const {
    return std::string(PUZZLE_SDK_PACKAGE) + "." + name;
  }
  std::string Listener(const std::string& name) const { return Sdk("listener." + name); }
  engine::JavaRef Proxy(const std::string& listener, std::shared_ptr<Recorder> recorder) {
    return Java().NewProxy(Listener(listener), std::move(recorder));
  }
  // Runs `work` on the Android UI thread and waits for it.
  void OnUiThread(std::function<void()> work) {
    Java().Call(Activity(), "runOnUiThread", {Java().NewRunnable(std::move(work))});
    simulation->Settle();
  }

  std::unique_ptr<sim::Simulation> simulation;  // after the world: goes first
};

}  // namespace sim_test
