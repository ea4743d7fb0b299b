#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace app {

// The demo scene's button target: "Spin" gives its object one full turn about the view axis,
// eased out, over `turnSeconds` of game time. A spin asked for while one runs restarts it.
class DemoSpin : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DemoSpin>& type) {
    type.Field("turnSeconds", &DemoSpin::turnSeconds)
        .RuntimeField("spins", &DemoSpin::spins)
        .Operation("Spin", &DemoSpin::Spin);
  }

  void Spin();

  float turnSeconds = 0.8f;
  int spins = 0;  // how many spins were asked for

 private:
  engine::Routine Turn();
};

}  // namespace app
