/*
 * Turns fed pointer and key events into state that is polled; the held flag and position outlive
 * EndFrame, the others do not.
 */
#include "engine/core/input.h"

namespace engine {

void Input::FeedPointerDown(const glm::vec2& position) {
  pointerPosition_ = position;
  pointerDown_ = true;
  pointerHeld_ = true;
}

void Input::FeedPointerMove(const glm::vec2& position) {
  pointerPosition_ = position;
}

void Input::FeedPointerUp(const glm::vec2& position) {
  pointerPosition_ = position;
  // A release with no press before it reports no up.
  pointerUp_ = pointerHeld_ || pointerDown_;
  pointerHeld_ = false;
}

void Input::FeedKeyDown(Key key) {
  (key == Key::Back ? backDown_ : homeDown_) = true;
}

void Input::EndFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  backDown_ = false;
  homeDown_ = false;
}

}  // namespace engine
