#pragma once

#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class SceneObject;

// Opacity and pointer catching of a whole subtree. Alphas of nested groups multiply; the
// subtree catches the pointer only while every enclosing group does.
class FadeGroup : public Component {
 public:
  static void Describe(TypeBuilder<FadeGroup>& type);

  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  bool CatchPointer() const { return catchPointer; }
  void SetCatchPointer(bool value);

  float alpha = 1.0f;
  bool catchPointer = true;
};

// Product of the alphas of the enabled groups on `object` and its ancestors.
float SubtreeAlpha(const SceneObject& object);
// False when an enabled group on `object` or an ancestor lets the pointer through.
bool SubtreeCatchesPointer(const SceneObject& object);

}  // namespace engine
