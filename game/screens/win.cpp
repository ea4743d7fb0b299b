/*
 * Shows its window through UIRoot at start and, on Close, has UIRoot hide and destroy it.
 */
#include "game/screens/win.h"

#include "engine/core/reflection.h"
#include "game/screens/ui_root.h"

void Win::Describe(engine::TypeBuilder<Win>& type) {
  type.Operation("Close", &Win::Close);
}

void Win::OnStart() {
  UIRoot::Show(&Owner(), 0.0f, nullptr);
}

void Win::Close() {
  UIRoot::Close(&Owner(), 0.0f, nullptr);
}
