#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"

namespace app {

// Keeps the demo scene composed at any window size: scales its object (the UI root under the
// canvas) so that a layout made for `referenceSize` fits the screen, and sets the camera's
// orthographic size so that world units scale the same way (one unit = one reference pixel).
class DemoFit : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DemoFit>& type) {
    type.Field("referenceSize", &DemoFit::referenceSize)
        .Field("camera", &DemoFit::camera)
        .RuntimeField("scale", &DemoFit::scale);
  }

  void OnStart() override { Fit(); }
  void Tick() override { Fit(); }

  glm::vec2 referenceSize{1280, 720};
  engine::Ref<engine::Camera> camera;
  float scale = 1;

 private:
  void Fit();
};

}  // namespace app
