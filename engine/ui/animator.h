#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;

// A state of an animator: the opacity (of the FadeGroup on the same object) and, with
// animateScale, the local scale it shows.
struct AnimatorState {
  static void Describe(TypeBuilder<AnimatorState>& type);
  std::string name;
  float alpha = 1.0f;
  glm::vec3 scale{1.0f};
};

// "When `parameter` is `value`, go from `from` (a state name, or "*" / empty for any state) to
// `to` over `duration` seconds of game time." The first transition that applies wins.
struct AnimatorTransition {
  static void Describe(TypeBuilder<AnimatorTransition>& type);
  std::string from = "*";
  std::string to;
  std::string parameter;
  bool value = true;
  float duration = 0.25f;
  bool easeOut = true;  // decelerating curve; false = linear
};

struct AnimatorParameter {
  static void Describe(TypeBuilder<AnimatorParameter>& type);
  std::string name;
  bool value = false;
};

// A small state machine driven by boolean parameters, authored in the template. It starts in
// `initialState` (the first state when empty) and glides the FadeGroup's alpha (and the scale)
// towards the values of the state it is entering. Game time: it stands still at time scale 0.
class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& type);

  void OnCreate() override;
  void Tick() override;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  const std::string& CurrentState() const { return current_; }
  bool InTransition() const { return elapsed_ < duration_; }
  // Advances by `dt` seconds (what Tick does with the frame's game time).
  void Advance(float dt);

  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorParameter> parameters;
  std::string initialState;
  bool animateScale = false;

 private:
  const AnimatorState* FindState(const std::string& name) const;
  void CheckTransitions();
  void Apply(float alpha, glm::vec3 scale);

  std::string current_;
  float fromAlpha_ = 1.0f, toAlpha_ = 1.0f;
  glm::vec3 fromScale_{1.0f}, toScale_{1.0f};
  float elapsed_ = 0.0f, duration_ = 0.0f;
  bool easeOut_ = true;
};

}  // namespace engine
