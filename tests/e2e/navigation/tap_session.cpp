/*
 * Plays the game by input scripts and solves jigsaw boards from what the inspector dump shows.
 * Solving is a loop of reading the dump, choosing one loose piece and dragging it home; the look
 * that ends each drag gives the next round its positions. Durations go through the session's frame
 * rate, so they last about as long at 20 Hz as at 60.
 */
#include "tests/e2e/navigation/tap_session.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// Adding 30 before dividing by 60 rounds to the nearest frame: 30 frames at 60 Hz, 10 at 20 Hz. At
// 60 Hz `dt` stays unset, and other rates pass 1 / hz.
TapSession::TapSession(const std::string& name, int width, int height, std::string ads, int seed,
                       std::string scene, int hz)
    : ScriptedSession({.name = "navigation/" + name,
                       .width = width,
                       .height = height,
                       .seed = seed,
                       // 0.5 s: the click, the load, the first frame and the fade, after which
                       // the window takes taps.
                       .settleFrames = (30 * hz + 30) / 60,
                       .dt = hz == 60 ? std::optional<float>() : 1.0f / static_cast<float>(hz),
                       .ads = std::move(ads),
                       .scene = std::move(scene)}),
      hz_(hz) {}

// The closing look takes 10 frames at 60 Hz and 3 at 20 Hz.
void TapSession::Drag(glm::vec2 from, glm::vec2 to) {
  constexpr int kSteps = 8;
  DragScript(from, to, kSteps);
  Look(Frames(0.17f));  // the drop lands and the board settles
}

namespace {

struct LoosePiece {
  float depth;
  glm::vec2 current, right;
};

glm::vec2 XY(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

// The board is checked before each drag, so one that takes four drags needs `maxDrags` of at least
// five.
bool TapSession::SolveBoard(int maxDrags) {
  for (int drag = 0; drag < maxDrags; ++drag) {
    glm::vec2 cameraPosition{0.0f};
    float orthographicSize = 0.0f;
    std::vector<LoosePiece> loose;
    // Tells a solved board, with pieces but none loose, from a dump without a board.
    bool anyPiece = false;
    for (const nlohmann::json& object : Dump().value("objects", nlohmann::json::array())) {
      if (!object.value("activeInHierarchy", false)) {
        continue;
      }
      for (const nlohmann::json& component : object["components"]) {
        const std::string type = component.value("type", "");
        const nlohmann::json& fields = component["fields"];
        if (type == "Camera" && fields.value("isMain", false)) {
          cameraPosition = XY(object["worldPosition"]);
          orthographicSize = component.value("orthographicSize", 0.0f);
        } else if (type == "Cell") {
          anyPiece = true;
          const glm::vec2 current = XY(fields["curPos"]), right = XY(fields["rightPos"]);
          // Half a world unit of slack still counts as in place.
          if (glm::distance(current, right) > 0.5f) {
            loose.push_back({object["worldPosition"][2].get<float>(), current, right});
          }
        }
      }
    }
    // The size stays 0 without a main camera; stopping here also keeps it out of the division
    // below.
    if (!anyPiece || orthographicSize <= 0.0f) {
      SetError("no board pieces or no main camera in the dump");
      return false;
    }
    if (loose.empty()) {
      return true;
    }
    // The nearest piece (most negative depth) is the one a press picks.
    const LoosePiece& piece = *std::min_element(
        loose.begin(), loose.end(),
        [](const LoosePiece& a, const LoosePiece& b) { return a.depth < b.depth; });
    // The orthographic size is half the visible height: 720 pixels at size 5 give 72 pixels a
    // unit. World y points up and screen y down, hence the minus.
    const float pixelsPerUnit = static_cast<float>(Height()) / (2.0f * orthographicSize);
    auto toScreen = [&](glm::vec2 world) {
      const glm::vec2 p = (world - cameraPosition) * pixelsPerUnit;
      return glm::vec2(Width() / 2.0f + p.x, Height() / 2.0f - p.y);
    };
    Drag(toScreen(piece.current), toScreen(piece.right));
  }
  SetError("the board was not solved in " + std::to_string(maxDrags) + " drags");
  return false;
}
