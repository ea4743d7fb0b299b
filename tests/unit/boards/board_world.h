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
#include "engine/ui/ui_module.h"
#include "game/boards/board_components.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/core/game.h"
#include "game/game_components.h"
#include "game/game_statics.h"

// A headless world (null renderer: nothing drawn) with every component type registered, a main
// camera of the game's set-up at the origin, a generated picture as Game.image, and helpers to
// start a board from its template and to play it with the pointer. Stepped at 1/60 s.
class BoardWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kMainSize = 500.0f;

  BoardWorld() {
    ResetGameStatics();
    engine::SetLogToStderr(false);
    engine::SetLogListener(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->Store().SetRoot(PUZZLE_ASSETS_DIR);
    engine::RegisterRenderLoaders(world->Store());
    engine::RegisterUiLoaders(world->Store());
    engine::RegisterRenderComponents(world->Registry());
    engine::RegisterPhysicsComponents(world->Registry());
    engine::RegisterUiComponents(world->Registry());
    RegisterGameComponents(world->Registry());
    if (world->Registry().Find("Cell") == nullptr) {
      RegisterBoardComponents(world->Registry());
    }
    world->Screen().SetSize(1280, 720);
    world->Random().Seed(20);

    engine::SceneObject& cameraObject = world->CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -100});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = kMainSize;
    camera->isMain = true;
    camera->cullingMask = ~(1 << 8);
    boardRoot = &world->CreateObject("Board Root");
    // The edge masks come from the mask generator; without them (a partial build) plain
    // stand-ins keep these tests about the boards.
    for (int i = 0; i < 7; ++i) {
      const std::string path = "Masks/joint_" + std::to_string(i);
      if (!world->Store().Exists<engine::Texture>(path)) {
        world->Store().Add<engine::Texture>(path, engine::Texture::Create(4, 4, path));
      }
    }
  }
  ~BoardWorld() override {
    world.reset();
    ResetGameStatics();
    engine::SetLogListener(nullptr);
    engine::SetLogToStderr(true);
  }

  // A picture of width x height pixels with a gradient, as the chosen picture.
  static std::shared_ptr<engine::Picture> MakePicture(int width, int height) {
    auto texture = engine::Texture::Create(width, height, "TestPicture");
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        texture->SetPixel(x, y,
                          {static_cast<uint8_t>(x * 255 / width),
                           static_cast<uint8_t>(y * 255 / height), 128, 255});
      }
    }
    texture->SetWrap(engine::TextureWrap::Repeat);
    texture->Apply();
    return std::make_shared<engine::Picture>(texture, "TestPicture");
  }

  // Clones the board template under the board root and sends it "SetData", as the game does.
  template <class B>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width = 512,
                int height = 512) {
    Game::piecesX = piecesX;
    Game::piecesY = piecesY;
    Game::image = MakePicture(width, height);
    auto tmpl = world->Store().Load<engine::Template>(templatePath);
    EXPECT_NE(tmpl, nullptr) << templatePath;
    engine::SceneObject& clone = tmpl->Instantiate(*world, boardRoot);
    engine::SendMessage(clone, "SetData");
    B* board = clone.GetComponent<B>();
    EXPECT_NE(board, nullptr);
    return *board;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world->Step(kDt);
    }
  }
  // Past the bake wait of 0.1 s of game time.
  void Bake() { Step(8); }

  glm::vec2 ScreenOf(glm::vec3 worldPoint) const {
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
  }
  // Screen pixels per board unit of the main camera.
  float PixelsPerUnit() const { return 720.0f / (2.0f * kMainSize); }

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

  bool LogHas(std::string_view part) const {
    for (const std::string& line : log) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> log;
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  engine::SceneObject* boardRoot = nullptr;
};
