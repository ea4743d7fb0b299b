#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "tests/soak/soak_checks.h"

namespace engine {
class Button;
class World;
}  // namespace engine
namespace sim {
class Simulation;
}

namespace soak {

// One game as the player picks it from the menus.
struct GameChoice {
  int category = 1;  // 1 landscapes, 2 patterns, 3 night sky
  int kind = 1;      // 1 jigsaw, 2 mosaic, 3 logic
  int piecesX = 2;
  int piecesY = 2;
  std::string Text() const;
};

struct SoakTotals {
  int64_t frames = 0;
  int games = 0;      // boards played, finished or left
  int finished = 0;   // boards played to the game-over window
  int abandoned = 0;  // boards left by the back key or a button
  std::vector<std::string> failures;
};

// A scripted player over one long session: the real main scene in a headless world (null
// renderer) with the stand-in SDK in fill mode on a driven clock. It opens games through the
// menus with real taps, plays them with the pointer (solving moves, random drags, drops on
// buttons), presses back, replays and takes next pictures, closes ads, and checks the
// invariants of soak_checks.h after every frame.
class SoakPlayer {
 public:
  // Random drops reach the whole screen, the board window's buttons included.
  explicit SoakPlayer(uint32_t seed);
  ~SoakPlayer();
  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  // Plays one game from wherever the session is (menus, a game-over window); `choice` is used
  // when the player has to go through the menus.
  void PlayGame(const GameChoice& choice);
  // A choice drawn from every category and kind, and piece counts from 2 to `maxPieces` a side
  // (the menus offer up to 18).
  GameChoice RandomChoice(int maxPieces = 18);

  const SoakTotals& Totals() const { return totals_; }
  bool Failed() const { return !totals_.failures.empty(); }

 private:
  static constexpr float kDt = 1.0f / 20.0f;

  void Frame(int count = 1);
  void Fail(const std::string& what);
  // Remembers what the player did, for the failure report.
  void Note(std::string action);
  engine::Button* FindButton(std::string_view window, std::string_view operation,
                             std::optional<int> argument = std::nullopt);
  engine::Button* RandomButton(std::string_view window, std::string_view operation);
  bool Tap(std::string_view window, std::string_view operation,
           std::optional<int> argument = std::nullopt);
  void TapAt(glm::vec2 point);
  void Drag(glm::vec2 from, glm::vec2 to, int moves);
  void BackKey();
  bool WaitForWindow(std::string_view window, int maxFrames);
  bool TakesPresses(std::string_view window) const;
  std::string CurrentWindow();
  void CloseAds();

  bool OpenBoard(const GameChoice& choice);
  bool SetPieceCount(const char* next, const char* prev, int want, const int32_t& count);
  // Plays the open board to the end; false when the player left it.
  bool PlayBoard();
  void AfterGameOver();

  std::mt19937 random_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<sim::Simulation> simulation_;
  FrameState state_;
  GameChoice current_;
  std::vector<std::string> errorLines_;
  std::deque<std::string> recent_;
  SoakTotals totals_;
};

}  // namespace soak
