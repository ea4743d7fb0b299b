/*
 * Plays whole games through the menus and boards as a seeded random player and records what breaks
 * on the way. PlayGame reaches a board from the game-over window or through OpenBoard, PlayBoard
 * drags loose groups until the game is over or left, and the input helpers beneath them close
 * full-screen ads before they press. Time advances in Frame alone, which steps the simulation and
 * then the world, runs the frame checks and turns logged errors into failures. The loops give up
 * once Failed() holds, so later steps do not pile follow-on errors onto the first bad frame.
 */
#include "tests/soak/soak_player.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/scroll_view.h"
#include "game/boards/board_base.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_puzzle_logic.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/game_statics.h"
#include "game/screens/ui_root.h"
#include "game/screens/window_name.h"
#include "game/state/game.h"
#include "sim/ad_screen.h"
#include "sim/sim_options.h"
#include "sim/simulation.h"
#include "tests/support/new_game_world.h"

namespace soak {
namespace {

// Bounds the stored reports: one frame can break several checks and log many error lines before
// the loops see Failed().
constexpr int kMaxFailures = 20;

glm::vec2 ScreenOf(const engine::Camera& camera, glm::vec3 world) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

// The kind indexes the table directly, so it must stay within 0 to 3; the empty first entry lines
// the names up with kinds 1 to 3.
std::string GameChoice::Text() const {
  static const char* const kKinds[] = {"", "jigsaw", "mosaic", "logic"};
  return std::string(kKinds[kind]) + " " + std::to_string(piecesX) + "x" + std::to_string(piecesY) +
         " (category " + std::to_string(category) + ")";
}

// The log listener goes in before the world is built, so errors logged while the scene loads are
// kept too; the first Frame reports them.
SoakPlayer::SoakPlayer(uint32_t seed) : random_(seed) {
  engine::SetLogToStderr(false);
  engine::SetLogListener([this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) {
      errorLines_.emplace_back(line);
    }
  });
  ResetGameStatics();
  world_ = test::NewGameWorld();
  // The game's own random source gets the player's seed, so both sequences follow from the one
  // number.
  world_->Random().Seed(seed);
  world_->Screen().SetSize(1280, 720);
  simulation_ = std::make_unique<sim::Simulation>(
      *world_, sim::OptionsFor(sim::AdsMode::Fill, sim::SimClock::Source::Driven));
  if (!world_->LoadScene("scenes/main")) {
    Fail("the main scene did not load");
  }
  Frame(static_cast<int>(2.2f / kDt));  // past the start-up notice
}

// The simulation was built on a reference to the world, so it goes first. The listener captured
// this and must be detached before the player is gone.
SoakPlayer::~SoakPlayer() {
  simulation_.reset();
  world_.reset();
  ResetGameStatics();
  engine::SetLogListener(nullptr);
  engine::SetLogToStderr(true);
}

// The draws stand in a braced list, which C++ evaluates left to right, so a seed gives the same
// choices everywhere the distributions agree. A limit below 2 is raised to 2, which makes every
// side exactly 2.
GameChoice SoakPlayer::RandomChoice(int maxPieces) {
  std::uniform_int_distribution<int> three(1, 3);
  std::uniform_int_distribution<int> pieces(2, std::clamp(maxPieces, 2, 18));
  return {three(random_), three(random_), pieces(random_), pieces(random_)};
}

void SoakPlayer::Fail(const std::string& what) {
  if (static_cast<int>(totals_.failures.size()) < kMaxFailures) {
    std::string recent;
    for (const std::string& action : recent_) {
      recent += "\n      " + action;
    }
    totals_.failures.push_back("frame " + std::to_string(totals_.frames) + ", game " +
                               std::to_string(totals_.games) + " (" + current_.Text() +
                               "): " + what + "; last actions:" + recent);
  }
}

// Keeps the last eight actions for Fail to print: the ninth pushes out the oldest.
void SoakPlayer::Note(std::string action) {
  recent_.push_back("frame " + std::to_string(totals_.frames) + ": " + std::move(action));
  if (recent_.size() > 8) {
    recent_.pop_front();
  }
}

// Steps up to count frames and stops early after a failure. Everything wrong within one frame is
// still recorded, because Failed() is looked at only between frames.
void SoakPlayer::Frame(int count) {
  for (int i = 0; i < count && !Failed(); ++i) {
    simulation_->BeforeStep(kDt);
    world_->Step(kDt);
    ++totals_.frames;
    // Must be updated before CheckFrame, which judges pauses by the time since the last ad.
    state_.framesSinceVideo = FullScreenAdUp(*simulation_) ? 0 : state_.framesSinceVideo + 1;
    // A board that went away (left, replayed) is no longer checked; the next one is counted anew.
    if (state_.board != nullptr && LiveBoard(*world_) != state_.board) {
      state_.board = nullptr;
      state_.outOfReach.clear();
      state_.reachableAt.clear();
    }
    for (const std::string& broken : CheckFrame(*world_, state_)) {
      Fail(broken);
    }
    for (const std::string& line : errorLines_) {
      Fail("error line: " + line);
    }
    errorLines_.clear();
  }
}

// Empty when the current window is open not at all or more than once, so a comparison with a
// window name fails in both cases.
std::string SoakPlayer::CurrentWindow() {
  const std::vector<std::string> windows = OpenWindows();
  const std::string current = WindowNameText(UIRoot::ChooseEnsureGameName);
  return std::count(windows.begin(), windows.end(), current) == 1 ? current : std::string();
}

// Gives the first match in child order, wherever it lies on the screen. Without an argument any
// binding of the operation fits; with one, the binding must carry that same integer.
engine::Button* SoakPlayer::FindButton(std::string_view window, std::string_view operation,
                                       std::optional<int> argument) {
  UIRoot* root = UIRoot::instance();
  if (root == nullptr) {
    return nullptr;
  }
  for (engine::SceneObject* win : root->Owner().Children()) {
    if (win->Name() != window || win->IsDestroyPending() || !win->ActiveSelf()) {
      continue;
    }
    for (engine::Button* button : win->GetComponentsInChildren<engine::Button>(false)) {
      for (const engine::ButtonBinding& binding : button->bindings) {
        const bool argumentFits =
            !argument || (binding.argument.kind == engine::ButtonArgument::Kind::Int &&
                          binding.argument.intValue == *argument);
        if (binding.operation == operation && argumentFits) {
          return button;
        }
      }
    }
  }
  return nullptr;
}

// Unlike FindButton, takes only buttons whose centre is on the screen, since the centre is where
// the caller taps.
engine::Button* SoakPlayer::RandomButton(std::string_view window, std::string_view operation) {
  std::vector<engine::Button*> onScreen;
  UIRoot* root = UIRoot::instance();
  for (engine::SceneObject* win :
       root != nullptr ? root->Owner().Children() : std::vector<engine::SceneObject*>{}) {
    if (win->Name() != window || win->IsDestroyPending() || !win->ActiveSelf()) {
      continue;
    }
    for (engine::Button* button : win->GetComponentsInChildren<engine::Button>(false)) {
      auto* rect = button->Owner().GetComponent<engine::LayoutRect>();
      const bool bound = std::any_of(button->bindings.begin(), button->bindings.end(),
                                     [&](const auto& b) { return b.operation == operation; });
      if (bound && rect != nullptr) {
        const glm::vec2 c = rect->ScreenRect().Center();
        // A button in a scrolling list is pressed only where its viewport shows it.
        const auto* list = button->Owner().GetComponentInParent<engine::ScrollView>();
        const auto* viewport =
            list != nullptr ? list->Owner().GetComponent<engine::LayoutRect>() : nullptr;
        const bool shown = viewport == nullptr || viewport->ScreenRect().Contains(c);
        if (shown && c.x > 0 && c.y > 0 && c.x < static_cast<float>(world_->Screen().Width()) &&
            c.y < static_cast<float>(world_->Screen().Height())) {
          onScreen.push_back(button);
        }
      }
    }
  }
  // Needed before the draw: with no buttons, size() - 1 would wrap round to a huge upper bound.
  if (onScreen.empty()) {
    return nullptr;
  }
  return onScreen[std::uniform_int_distribution<size_t>(0, onScreen.size() - 1)(random_)];
}

// Ads are closed first so that the press goes to the game and the note names the window behind
// them. Press and release fall in separate frames, so the world steps once with the pointer down.
void SoakPlayer::TapAt(glm::vec2 point) {
  CloseAds();
  Note("tap " + std::to_string(point.x) + ", " + std::to_string(point.y) + " in " +
       CurrentWindow());
  world_->Input().FeedPointerDown(point);
  Frame();
  world_->Input().FeedPointerUp(point);
  Frame(3);  // shows take effect a frame after the load
}

// A missing button is a failure here, so callers need not report it again.
bool SoakPlayer::Tap(std::string_view window, std::string_view operation,
                     std::optional<int> argument) {
  engine::Button* button = FindButton(window, operation, argument);
  auto* rect = button != nullptr ? button->Owner().GetComponent<engine::LayoutRect>() : nullptr;
  if (rect == nullptr) {
    Fail(std::string(window) + " shows no button for " + std::string(operation));
    return false;
  }
  Note(std::string(window) + "." + std::string(operation));
  TapAt(rect->ScreenRect().Center());
  return true;
}

// The last move lands exactly on the target before the release. With 2 moves the pointer is seen
// halfway and then at the end; moves must be at least 1 for it to travel at all.
void SoakPlayer::Drag(glm::vec2 from, glm::vec2 to, int moves) {
  CloseAds();
  Note("drag " + std::to_string(from.x) + ", " + std::to_string(from.y) + " to " +
       std::to_string(to.x) + ", " + std::to_string(to.y));
  world_->Input().FeedPointerDown(from);
  Frame();
  for (int i = 1; i <= moves; ++i) {
    world_->Input().FeedPointerMove(from + (to - from) * (static_cast<float>(i) / moves));
    Frame();
  }
  world_->Input().FeedPointerUp(to);
  Frame();
}

void SoakPlayer::BackKey() {
  CloseAds();
  Note("back key in " + CurrentWindow());
  world_->Input().FeedKeyDown(engine::Key::Back);
  Frame(3);
}

// A window takes presses once it has finished showing itself.
bool SoakPlayer::WaitForWindow(std::string_view window, int maxFrames) {
  // Frames spent inside CloseAds do not count towards maxFrames, so a long video does not use up
  // the wait.
  for (int i = 0; i < maxFrames && !Failed(); ++i) {
    CloseAds();
    if (CurrentWindow() == window && TakesPresses(window)) {
      return true;
    }
    Frame();
  }
  return false;
}

// A window without a fade group takes presses at once; one with a group does so when the group
// catches the pointer.
bool SoakPlayer::TakesPresses(std::string_view window) const {
  UIRoot* root = UIRoot::instance();
  if (root == nullptr) {
    return false;
  }
  for (engine::SceneObject* win : root->Owner().Children()) {
    if (win->Name() == window && !win->IsDestroyPending() && win->ActiveSelf()) {
      const auto* fade = win->GetComponent<engine::FadeGroup>();
      return fade == nullptr || fade->CatchPointer();
    }
  }
  return false;
}

// A full-screen ad takes the screen: the player waits for its close control, looks a moment,
// and closes it (a rewarded video shows its close control once watched to the end).
void SoakPlayer::CloseAds() {
  for (int frames = 0; frames < 4000 && FullScreenAdUp(*simulation_) && !Failed(); ++frames) {
    for (const sim::ShownAdView& view : simulation_->Screen().State().views) {
      // Each closable ad has one chance in ten per frame, so it stays up about ten frames on
      // average once it can be closed.
      if (view.visual.kind != sim::AdKind::Banner && view.visual.closable &&
          std::uniform_int_distribution<int>(0, 9)(random_) == 0) {
        Note(std::string("close ") + sim::AdKindName(view.visual.kind));
        simulation_->Screen().Press(view.id, sim::AdControl::Close);
        break;
      }
    }
    Frame();
  }
  if (FullScreenAdUp(*simulation_)) {
    Fail("a full-screen ad never showed its close control");
  }
}

// The count is a reference to the game's own value, which the taps change, so the loop sees each
// result. If a tap moves it by one, going from 2 to 18 takes 16 of the 40 allowed.
bool SoakPlayer::SetPieceCount(const char* next, const char* prev, int want, const int32_t& count) {
  for (int taps = 0; count != want && taps < 40; ++taps) {
    if (!Tap("Win_GameMenu", count < want ? next : prev)) {
      return false;
    }
  }
  if (count != want) {
    Fail("the game menu shows " + std::to_string(count) + " pieces, not " + std::to_string(want));
    return false;
  }
  return true;
}

bool SoakPlayer::OpenBoard(const GameChoice& choice) {
  current_ = choice;
  for (int i = 0; i < 6 && CurrentWindow() != "Win_MainMenu" && !Failed(); ++i) {
    BackKey();
    Frame(10);
  }
  // The order matters: each tap opens the window that the next step waits for, and the first step
  // to fail skips the rest.
  if (!WaitForWindow("Win_MainMenu", 100) ||
      !Tap("Win_MainMenu", "OnCklickChoosePattern", choice.category) ||
      !WaitForWindow("Win_Classify", 100) || !Tap("Win_Classify", "SelectGame", choice.kind) ||
      !WaitForWindow("Win_GameMenu", 100) ||
      !SetPieceCount("NextSizeX", "PrevSizeX", choice.piecesX, Game::piecesX) ||
      !SetPieceCount("NextSizeY", "PrevSizeY", choice.piecesY, Game::piecesY)) {
    // Tap and SetPieceCount report their own failures, while a window that never came is reported
    // only here.
    if (!Failed()) {
      Fail("could not open the game from the menus (window " + CurrentWindow() + ")");
    }
    return false;
  }
  engine::Button* tile = RandomButton("Win_GameMenu", "SelectImage");
  auto* rect = tile != nullptr ? tile->Owner().GetComponent<engine::LayoutRect>() : nullptr;
  if (rect == nullptr) {
    Fail("the game menu shows no picture");
    return false;
  }
  Note("Win_GameMenu.SelectImage");
  TapAt(rect->ScreenRect().Center());
  return true;
}

// True when the game was played to its end, false when it was left or something failed.
bool SoakPlayer::PlayBoard() {
  BoardBase* board = nullptr;
  for (int i = 0; i < 40 && board == nullptr && !Failed(); ++i) {
    board = LiveBoard(*world_);
    Frame();
  }
  if (board == nullptr) {
    Fail("no board was set up");
    return false;
  }
  Frame(3);  // past the bake
  // No frame may run between these assignments, or the checks would compare the new board with the
  // previous one's piece count.
  state_.board = board;
  state_.outOfReach.clear();
  state_.reachableAt.clear();
  state_.expectedPieces = PieceCount(*board);
  if (state_.expectedPieces != static_cast<size_t>(current_.piecesX * current_.piecesY)) {
    Fail("the board was cut into " + std::to_string(state_.expectedPieces) + " pieces");
  }
  // Counted once the board is up, so a game that then fails is in neither the finished nor the
  // abandoned total.
  ++totals_.games;
  if (LooseGroups(*board).empty() && !board->gameover) {
    Fail("the board starts solved");
  }
  // Random drags undo progress, most on the mosaic (each one swaps two tiles).
  const int maxMoves = current_.piecesX * current_.piecesY * 6 + 60;
  std::uniform_int_distribution<int> permille(0, 999);
  // One game in ten is left by the back key part way through.
  const int leaveAt = std::uniform_int_distribution<int>(0, 9)(random_) == 0
                          ? std::uniform_int_distribution<int>(0, maxMoves / 4)(random_)
                          : -1;
  // Adds up over the whole board and is not reset when a group comes back into reach.
  int glideFrames = 0;
  // A 2x2 board gets 84 moves (4 * 6 + 60) and an 18x18 board 2004.
  for (int move = 0; move < maxMoves && !Failed(); ++move) {
    // This comparison must come before the board is touched: a board that was left may already be
    // destroyed.
    if (LiveBoard(*world_) != board || CurrentWindow() != "Win_Board") {
      return false;  // left (a drop on the back button)
    }
    if (board->gameover) {
      return true;
    }
    const engine::Camera* camera = engine::Camera::Main(*world_);
    std::vector<CellGroup*> loose = LooseGroups(*board);
    if (camera == nullptr || loose.empty()) {
      Frame();
      continue;
    }
    CellGroup& group = *loose[std::uniform_int_distribution<size_t>(0, loose.size() - 1)(random_)];
    Cell* cell = group.cells.front().Get();
    if (cell == nullptr || cell->mesh.Get() == nullptr) {
      Frame();
      continue;
    }
    // Where a press lifts the group; else where it shows under other groups, and a press there
    // lifts the one on top (which only a random drag then moves).
    std::optional<glm::vec2> pressAt =
        PressPoint(*world_, *camera, *board, group, PressKind::Lifts);
    const bool lifts = pressAt.has_value();
    if (!lifts) {
      pressAt = PressPoint(*world_, *camera, *board, group);
    }
    if (!pressAt) {
      Frame();  // gliding in, or out of reach (which the frame checks report)
      // Waiting for a group to come into reach costs no move; the glide count bounds it instead.
      --move;
      if (++glideFrames > maxMoves * 10) {
        Fail("a loose piece stayed out of reach");
      }
      continue;
    }
    const glm::vec2 from = *pressAt;
    // The pressed point moves with the piece: it must end where that point of the piece belongs.
    const glm::vec2 offset = from - ScreenOf(*camera, cell->mesh->Owner().WorldPosition());
    if (move == leaveAt) {
      BackKey();
      return false;
    }
    // Out of 1000 rolls, 800 drag home, 185 drop anywhere, 2 drop on the back button and 13 idle.
    // The fixed 900 forces a random drag when another group would be lifted, since this group's
    // home would be the wrong target for it.
    const int roll = !lifts || LooseGroups(*board).empty() ? 900 : permille(random_);
    if (roll < 800) {
      // Towards its place: the jigsaw snaps it, the mosaic swaps it in, the logic board takes it.
      const glm::vec3 home = board->Owner().WorldPosition() + cell->rightPos;
      // A piece pressed 10 pixels right of its centre is released 10 pixels right of its home, so
      // the centre itself lands on it.
      Drag(from, ScreenOf(*camera, home) + offset, 2);
    } else if (roll < 985) {
      const glm::vec2 anywhere{
          std::uniform_real_distribution<float>(0.0f, world_->Screen().Width())(random_),
          std::uniform_real_distribution<float>(0.0f, world_->Screen().Height())(random_)};
      Drag(from, anywhere, 3);
    } else if (roll < 987) {
      // Dropped on the board window's back button.
      engine::Button* back = FindButton("Win_Board", "BackGameMenu");
      auto* rect = back != nullptr ? back->Owner().GetComponent<engine::LayoutRect>() : nullptr;
      if (rect != nullptr) {
        Drag(from, rect->ScreenRect().Center(), 3);
      }
    } else {
      Frame(std::uniform_int_distribution<int>(1, 20)(random_));
    }
    // Mosaic tiles glide into their new slots before the next drag.
    if (auto* mosaic = dynamic_cast<Board_Mosaic*>(board); mosaic != nullptr) {
      // The live board is compared first, so moveFree is not read from a board the drag has
      // closed.
      for (int i = 0; i < 40 && LiveBoard(*world_) == board && mosaic->moveFree; ++i) {
        Frame();
      }
    }
  }
  if (!Failed() && LiveBoard(*world_) == board && !board->gameover) {
    Fail("not solved in " + std::to_string(maxMoves) + " moves (" +
         std::to_string(LooseGroups(*board).size()) + " loose groups, " +
         std::to_string(board->groups.size()) + " groups)");
  }
  return board->gameover;
}

void SoakPlayer::AfterGameOver() {
  if (!WaitForWindow("Win_GameOver", 200)) {
    Fail("no game-over window after the last piece (window " + CurrentWindow() + ")");
    return;
  }
  // The finished board is dropped from the checks before the next game replaces it.
  state_.board = nullptr;
}

void SoakPlayer::PlayGame(const GameChoice& choice) {
  if (Failed()) {
    return;
  }
  // From the game-over window: replay, next picture or back to a menu, as a player would.
  bool opened = false;
  if (CurrentWindow() == "Win_GameOver") {
    // Half the picks go straight on to another board and half return to a menu, from where
    // OpenBoard starts.
    const int pick = std::uniform_int_distribution<int>(0, 3)(random_);
    if (pick < 2) {
      opened = Tap("Win_GameOver", pick == 0 ? "Replay" : "NextPic");
    } else {
      Tap("Win_GameOver", pick == 2 ? "BackGameMenu" : "BackMainMenu");
      Frame(10);
    }
  }
  // After a replay or next picture the new choice is not used: current_ keeps the earlier one, and
  // PlayBoard expects its piece count again.
  if (!opened && !OpenBoard(choice)) {
    return;
  }
  if (PlayBoard()) {
    ++totals_.finished;
    AfterGameOver();
  } else if (!Failed()) {
    ++totals_.abandoned;
    state_.board = nullptr;
    Frame(10);
  }
  // Clears an ad shown as the game ended, so the next call starts from the window behind it.
  CloseAds();
}

}  // namespace soak
