#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace app {

// The demo scene's way out: the back key (Escape) asks the application to quit.
class DemoBackKey : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DemoBackKey>&) {}

  void Tick() override;
};

}  // namespace app
