#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_object.h"

namespace sim {

struct SimContext;

// An android.view.View of the simulation: a node of the simulated screen.
class SimView : public engine::JavaInstance {
 public:
  SimView(std::string className, int node) : JavaInstance(std::move(className)), node_(node) {}
  int Node() const { return node_; }

 private:
  int node_;
};

// Registers android.content.Context, android.app.Activity, the view classes, layout params,
// android.R$id and android.widget.Toast.
void RegisterAndroidClasses(const std::shared_ptr<SimContext>& context);

// Runs a Java runnable on the current thread, logging what it throws.
void RunRunnable(const SimContext& context, const engine::JavaRef& runnable);

}  // namespace sim
