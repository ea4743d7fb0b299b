/*
 * Runs a state machine on boolean parameters and glides between the alpha and scale of its states.
 * Tick first looks for a transition that applies, then advances the glide by the frame time;
 * SetBool looks for one at once. `current_` names the state being entered, so it changes when a
 * glide starts, not when it ends. The from/to values, `elapsed_` and `duration_` describe the
 * running glide, and Apply writes the blended result to the scene object.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/fade_group.h"

namespace engine {

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name)
      .Field("alpha", &AnimatorState::alpha)
      .Field("scale", &AnimatorState::scale);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
  type.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("parameter", &AnimatorTransition::parameter)
      .Field("value", &AnimatorTransition::value)
      .Field("duration", &AnimatorTransition::duration)
      .Field("easeOut", &AnimatorTransition::easeOut);
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
  type.Field("name", &AnimatorParameter::name).Field("value", &AnimatorParameter::value);
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Field("parameters", &Animator::parameters)
      .Field("initialState", &Animator::initialState)
      .Field("animateScale", &Animator::animateScale)
      .RuntimeField("state", &Animator::current_);
}

const AnimatorState* Animator::FindState(const std::string& name) const {
  for (const AnimatorState& state : states) {
    if (state.name == name) {
      return &state;
    }
  }
  return nullptr;
}

void Animator::OnCreate() {
  const AnimatorState* start = FindState(initialState);
  // An initialState that matches no state falls back to the first one; without states nothing is
  // applied.
  if (start == nullptr && !states.empty()) {
    start = &states.front();
  }
  if (start == nullptr) {
    return;
  }
  current_ = start->name;
  // Equal from and to values with zero duration mean that no glide is running: InTransition() is
  // false.
  fromAlpha_ = toAlpha_ = start->alpha;
  fromScale_ = toScale_ = start->scale;
  elapsed_ = duration_ = 0.0f;
  Apply(toAlpha_, toScale_);
}

void Animator::SetBool(const std::string& name, bool value) {
  for (AnimatorParameter& parameter : parameters) {
    if (parameter.name == name) {
      parameter.value = value;
      CheckTransitions();
      return;
    }
  }
  // An unknown name is added to the list, so parameters need not be declared beforehand.
  parameters.push_back({name, value});
  CheckTransitions();
}

bool Animator::GetBool(const std::string& name) const {
  for (const AnimatorParameter& parameter : parameters) {
    if (parameter.name == name) {
      return parameter.value;
    }
  }
  // An undeclared parameter reads as false, so a transition that waits for false on it can apply.
  return false;
}

void Animator::CheckTransitions() {
  for (const AnimatorTransition& transition : transitions) {
    const bool anyState = transition.from.empty() || transition.from == "*";
    // Skipping transitions into the current state keeps an any-state transition from restarting
    // its glide on every Tick while its parameter holds.
    if ((!anyState && transition.from != current_) || transition.to == current_ ||
        GetBool(transition.parameter) != transition.value) {
      continue;
    }
    const AnimatorState* target = FindState(transition.to);
    // A transition to an unknown state is passed over, and later ones still get their chance.
    if (target == nullptr) {
      continue;
    }
    // Start from what is shown now, so an interrupted glide turns around smoothly.
    const float t = InTransition() ? elapsed_ / duration_ : 1.0f;
    const float eased = easeOut_ ? 1.0f - (1.0f - t) * (1.0f - t) : t;
    // The blend needs the old target and the old curve, so the from values are set before
    // `toAlpha_`, `toScale_` and `easeOut_` are replaced. Halfway through an eased fade from 0 to
    // 1, `eased` is 1 - 0.5 * 0.5 = 0.75, and the new glide starts at alpha 0.75.
    fromAlpha_ = glm::mix(fromAlpha_, toAlpha_, eased);
    fromScale_ = glm::mix(fromScale_, toScale_, eased);
    toAlpha_ = target->alpha;
    toScale_ = target->scale;
    current_ = target->name;
    duration_ = std::max(0.0f, transition.duration);
    elapsed_ = 0.0f;
    easeOut_ = transition.easeOut;
    // Advance does nothing at zero duration, so an instant change has to be applied here.
    if (duration_ == 0.0f) {
      Apply(toAlpha_, toScale_);
    }
    // At most one transition is taken per call; a chain of states needs further calls.
    return;
  }
}

void Animator::Tick() {
  CheckTransitions();
  Advance(GetWorld().DeltaTime());
}

void Animator::Advance(float dt) {
  if (!InTransition()) {
    return;
  }
  // Stopping exactly at `duration_` makes the last step apply the target values and ends the
  // transition. A negative `dt` counts as zero.
  elapsed_ = std::min(duration_, elapsed_ + std::max(0.0f, dt));
  const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
  const float eased = easeOut_ ? 1.0f - (1.0f - t) * (1.0f - t) : t;
  Apply(glm::mix(fromAlpha_, toAlpha_, eased), glm::mix(fromScale_, toScale_, eased));
}

void Animator::Apply(float alpha, glm::vec3 scale) {
  if (auto* group = Owner().GetComponent<FadeGroup>()) {
    group->SetAlpha(alpha);
  }
  if (animateScale && Owner().LocalScale() != scale) {
    Owner().SetLocalScale(scale);
  }
}

}  // namespace engine
