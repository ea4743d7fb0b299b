#include "game/screens/window_backdrop.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image_textures.h"
#include "game/screens/ui_root.h"

void WindowBackdrop::Describe(engine::TypeBuilder<WindowBackdrop>& type) {
  type.Field("windows", &WindowBackdrop::windows)
      .Field("fadeSeconds", &WindowBackdrop::fadeSeconds);
}

void WindowBackdrop::OnCreate() {
  Apply(0.0f);
}

bool WindowBackdrop::MenuOpen() const {
  UIRoot* root = UIRoot::instance();
  if (root == nullptr) {
    return false;
  }
  // The window opened in place of a closed one is a child from its load on, which is no later
  // than the frame the closed one is removed in; a removed window, still a child until that
  // frame ends, no longer counts, so the fade for the board starts a frame sooner.
  for (const engine::SceneObject* child : root->Owner().Children()) {
    if (!child->IsDestroyPending() &&
        std::find(windows.begin(), windows.end(), child->Name()) != windows.end()) {
      return true;
    }
  }
  return false;
}

void WindowBackdrop::LateTick() {
  engine::FadeGroup* group = Owner().GetComponent<engine::FadeGroup>();
  if (group == nullptr) {
    return;
  }
  const float target = MenuOpen() ? 1.0f : 0.0f;
  const float step = fadeSeconds > 0.0f ? GetWorld().DeltaTime() / fadeSeconds : 1.0f;
  const float alpha = group->Alpha();
  Apply(target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step));
  if (alpha > 0.0f && group->Alpha() <= 0.0f) {
    // Faded out for the board: the picture uploads again when a menu brings it back.
    engine::ReleaseImageTextures(Owner());
  }
}

void WindowBackdrop::Apply(float alpha) {
  if (engine::FadeGroup* group = Owner().GetComponent<engine::FadeGroup>()) {
    group->SetAlpha(alpha);
    group->SetCatchPointer(alpha > 0.0f);
  }
}
