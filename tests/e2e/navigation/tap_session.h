#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "tests/e2e/session/scripted_session.h"

// One scripted play of the real executable through the screens (see ScriptedSession), looking
// 24 frames after each tap. By default at seed 3 with ads that never fill, so that no advert
// lies over the windows being tapped through.
class TapSession : public app_test::ScriptedSession {
 public:
  // `hz`: frames a second of game time (the frame time is 1 / hz).
  TapSession(const std::string& name, int width, int height, std::string ads = "nofill",
             int seed = 3, std::string scene = "", int hz = 60);

  // The frames `seconds` of game time take at this session's rate.
  int Frames(float seconds) const {
    return static_cast<int>(seconds * static_cast<float>(hz_) + 0.5f);
  }

  // Presses at `from`, moves in steps to `to` and releases there (screen pixels, top-left), then
  // looks once the board has taken the drop.
  void Drag(glm::vec2 from, glm::vec2 to);
  // Drags every loose jigsaw piece of the board to its right place, topmost first, until none
  // is left (at most `maxDrags`); false if the dump shows no pieces.
  bool SolveBoard(int maxDrags = 40);

 private:
  int hz_;
};
