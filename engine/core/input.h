#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class Key { Back, Home };

// Primary pointer (first touch or left mouse button) and the back/home keys. Positions are in
// screen pixels with the origin at the BOTTOM-LEFT, y up. The platform feeds events before
// World::Step; the World clears the per-frame flags at the end of each Step.
class Input {
 public:
  bool PointerDown() const { return pointerDown_; }  // went down this frame
  bool PointerHeld() const { return pointerHeld_; }  // is down now
  bool PointerUp() const { return pointerUp_; }      // went up this frame
  glm::vec2 PointerPosition() const { return pointerPosition_; }
  bool KeyDown(Key key) const { return key == Key::Back ? backDown_ : homeDown_; }

  // Platform side (bottom-left origin; see Screen::FlipY).
  void FeedPointerDown(const glm::vec2& position);
  void FeedPointerMove(const glm::vec2& position);
  void FeedPointerUp(const glm::vec2& position);
  void FeedKeyDown(Key key);
  void EndFrame();

 private:
  glm::vec2 pointerPosition_{0.0f};
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  bool backDown_ = false;
  bool homeDown_ = false;
};

}  // namespace engine
