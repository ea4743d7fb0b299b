/*
 * Shows a picture at start, then a routine hides it after the wait and releases its textures.
 */
#include "game/screens/fcm_controller.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image_textures.h"

namespace {
constexpr double kNoticeSeconds = 2.0;
}  // namespace

void FCMController::Describe(engine::TypeBuilder<FCMController>& type) {
  type.Field("FCMImage", &FCMController::FCMImage);
}

void FCMController::OnStart() {
  FCMImage->SetActive(true);
  StartRoutine(OpenImage());
}

engine::Routine FCMController::OpenImage() {
  co_await engine::Wait(kNoticeSeconds);
  // The picture's object may have gone during the wait, so the reference is tested again before
  // use.
  if (FCMImage) {
    FCMImage->SetActive(false);
    // Shown once a run: its full-screen picture need not stay uploaded.
    engine::ReleaseImageTextures(*FCMImage);
  }
}
