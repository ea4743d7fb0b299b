#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The background the menu windows stand on, drawn below the window root and outside the
// windows' own fades. While one of `windows` is open it stays fully shown, so the frames
// between one menu closing and the next fading in never go dark; when none is open (the board
// window alone) it fades out and lets the board through. It catches the pointer while it
// shows, so a press meant for a menu that is still fading in cannot reach the board below.
class WindowBackdrop : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WindowBackdrop>& type);

  void OnCreate() override;
  void LateTick() override;

  // Whether a window named in `windows` is a child of the window root now.
  bool MenuOpen() const;

  std::vector<std::string> windows;
  // Short: it starts when the board is laid out, and the board should be still soon after.
  float fadeSeconds = 0.16f;

 private:
  void Apply(float alpha);
};
