#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_module.h"
#include "game/boards/board_components.h"
#include "game/boards/board_view.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/game_components.h"
#include "game/game_statics.h"
#include "game/screens/ui_root.h"
#include "game/state/game.h"
#include "tests/support/game_world_test.h"
#include "tests/support/test_board.h"

// Drops around a piece's place on a 2 x 2 board of a 512-pixel square picture (cells of 409,
// dockValue 102, not 102.25): placed only strictly within dockValue.
struct DockCase {
  glm::vec3 offset;
  bool placed;
};
inline constexpr DockCase kDockCases[] = {{{101.9f, 0, 0}, true},
                                          {{102, 0, 0}, false},
                                          {{0, -102, 0}, false},
                                          {{72.2f, 72.2f, 0}, false},
                                          {{-60, 80, 0}, true}};

// A headless world (null renderer: nothing drawn) with the game's whole module set, a main
// camera (which each board fits to its play area when it starts), a generated picture as
// Game.image, and helpers to start a board from its template and to play it with the pointer.
// Stepped at 1/60 s.
class BoardWorld : public test::GameWorldTest {
 protected:
  static constexpr float kMainSize = 500.0f;

  BoardWorld() : GameWorldTest(20) {
    world->Screen().SetSize(1280, 720);
    camera = &test::AddBoardCamera(*world, kMainSize);
    boardRoot = &world->CreateObject("Board Root");
    // The edge masks come from the mask generator; without them (a partial build) plain
    // stand-ins keep these tests about the boards.
    std::vector<std::string> masks = {"Masks/joint_atlas"};
    for (int i = 0; i < 7; ++i) {
      masks.push_back("Masks/joint_" + std::to_string(i));
    }
    for (const std::string& path : masks) {
      if (!world->Store().Exists<engine::Texture>(path)) {
        world->Store().Add<engine::Texture>(path, engine::Texture::Create(4, 4, path));
      }
    }
  }

  // A picture of width x height pixels with a gradient, as the chosen picture.
  static std::shared_ptr<engine::Picture> MakePicture(int width, int height) {
    return test::GradientPicture(width, height, [](int, int) { return 128; });
  }

  // Clones the board template under the board root and sends it "SetData", as the game does.
  template <class B>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width = 512,
                int height = 512) {
    // The game opens the board window with the board: the player is at the board.
    UIRoot::ChooseEnsureGameName = WindowName::Win_Board;
    return *test::StartBoard<B>(*world, *boardRoot, templatePath, piecesX, piecesY,
                                MakePicture(width, height), [](engine::SceneObject&) {});
  }

  // Past the bake wait of 0.1 s of game time.
  void Bake() { Step(8); }

  glm::vec2 ScreenOf(glm::vec3 worldPoint) const {
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
  }
  // Screen pixels per board unit of the main camera.
  float PixelsPerUnit() const {
    return static_cast<float>(world->Screen().Height()) / (2.0f * camera->orthographicSize);
  }

  // Press at a piece's centre, move by `boardDelta` in a few steps, release: one frame each.
  void DragPiece(const Cell& piece, glm::vec3 boardDelta, int moves = 3) {
    const glm::vec2 start = ScreenOf(piece.mesh->Owner().WorldPosition());
    world->Input().FeedPointerDown(start);
    Step();
    glm::vec2 at = start;
    for (int i = 1; i <= moves; ++i) {
      at = start + glm::vec2(boardDelta) * PixelsPerUnit() * (static_cast<float>(i) / moves);
      world->Input().FeedPointerMove(at);
      Step();
    }
    world->Input().FeedPointerUp(at);
    Step();
  }

  // A rectangle in world space.
  struct Box {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool Holds(glm::vec2 lo, glm::vec2 hi, float slack = 1e-3f) const {
      return lo.x >= min.x - slack && lo.y >= min.y - slack && hi.x <= max.x + slack &&
             hi.y <= max.y + slack;
    }
  };
  // What the main camera shows, in world space.
  Box View() const {
    const glm::vec2 centre{camera->Owner().WorldPosition()};
    const glm::vec2 half{camera->orthographicSize * camera->Aspect(), camera->orthographicSize};
    return {centre - half, centre + half};
  }
  // The part of the view not under the board window's bars and the screen's margins.
  Box FreeView() const {
    const boards::ScreenInsets insets;
    const Box view = View();
    const glm::vec2 size = view.max - view.min;
    return {view.min + size * glm::vec2(insets.left, insets.bottom),
            view.max - size * glm::vec2(insets.right, insets.top)};
  }

  // A window element that catches the pointer over the right third of a 1280 x 720 screen
  // (screen x from 880 on).
  void AddPanel() {
    engine::SceneObject& canvasObject = world->CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = world->CreateObject("Panel", &canvasObject);
    auto& rect = panel.AddComponent<engine::LayoutRect>();
    rect.SetSizeDelta({400, 720});
    rect.SetAnchoredPosition({440, 0});
    panel.AddComponent<engine::Image>();
    Step();
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject* boardRoot = nullptr;
};
