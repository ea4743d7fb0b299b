/*
 * Test fixture that builds a small world around a board and draws it with a real GL renderer. The
 * platform is shared by the tests of a suite, while SetUp and TearDown make and drop the world,
 * renderer, camera and board root for each test. A test calls StartBoard, which fills the Game
 * statics, clones a template and sends it "SetData", and then Step to let time pass. Setup and
 * teardown both depend on order, because the render hook reaches the renderer through this
 * fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_module.h"
#include "game/boards/board_components.h"
#include "game/core/game.h"
#include "game/game_components.h"
#include "game/game_statics.h"

// Boards under real GL (SDL offscreen + EGL): one headless 1280 x 720 platform per suite, a
// fresh world and GL renderer per test, rendered inside every Step as the game does.
class GlBoardWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  static void SetUpTestSuite() {
    engine::PlatformOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    // The static raw pointer owns the platform from here until TearDownTestSuite deletes it.
    platform = engine::Platform::Create(options).release();
  }
  static void TearDownTestSuite() {
    delete platform;
    platform = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(platform, nullptr) << "no headless GL";
    // The game's statics outlive the world, so they are reset on both sides of a test to keep one
    // board's values from the next.
    ResetGameStatics();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->Store().SetRoot(PUZZLE_ASSETS_DIR);
    engine::RegisterRenderLoaders(world->Store());
    engine::RegisterUiLoaders(world->Store());
    engine::RegisterRenderComponents(world->Registry());
    engine::RegisterPhysicsComponents(world->Registry());
    engine::RegisterUiComponents(world->Registry());
    RegisterGameComponents(world->Registry());
    // The board components may already have come with the game's; "Cell" stands for the whole
    // group, which is added only if missing.
    if (world->Registry().Find("Cell") == nullptr) {
      RegisterBoardComponents(world->Registry());
    }
    // A fixed seed gives each test the same random sequence, so a failure can be repeated.
    world->Random().Seed(5);
    const glm::ivec2 size = platform->DrawableSize();
    world->Screen().SetSize(size.x, size.y);
    renderer = engine::Renderer::CreateGl();
    ASSERT_NE(renderer, nullptr);
    world->SetRenderHook(
        [this](engine::World& w) { renderer->RenderFrame(w, platform->DrawableSize(), nullptr); });

    engine::SceneObject& cameraObject = world->CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -100});
    camera = &cameraObject.AddComponent<engine::Camera>();
    // Half the height of the view: 1000 world units cover the 720 pixels, about 0.72 pixels per
    // unit.
    camera->orthographicSize = 500;
    camera->isMain = true;
    // Every bit but bit 8, so this camera leaves out that one layer.
    camera->cullingMask = ~(1 << 8);
    camera->clearColor = {0.1f, 0.1f, 0.1f, 1};
    boardRoot = &world->CreateObject("Board Root");
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at its first assertion, before there was a world.
    if (world) {
      // The hook goes first because it uses the renderer. The world goes before the renderer, so
      // that what its objects hold is released while the renderer still exists. The camera and
      // boardRoot pointers are invalid from then on.
      world->SetRenderHook({});
    }
    world.reset();
    renderer.reset();
    ResetGameStatics();
  }

  // A picture with detail everywhere (so that a shifted or missing block shows).
  static std::shared_ptr<engine::Picture> MakePicture(int width, int height) {
    auto texture = engine::Texture::Create(width, height, "TestPicture");
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Red rises with x, green with y, and blue flips between 30 and 230 in squares of 8
        // pixels. In a 64 x 64 picture, pixel (16, 8) is 63, 31, 230.
        texture->SetPixel(
            x, y,
            {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
             static_cast<uint8_t>(((x / 8 + y / 8) % 2) * 200 + 30), 255});
      }
    }
    texture->SetWrap(engine::TextureWrap::Repeat);
    texture->Apply();
    return std::make_shared<engine::Picture>(texture, "TestPicture");
  }

  // Clones the template under the board root; `prepare` may change the clone before "SetData".
  template <class B, class Prepare>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width, int height,
                Prepare prepare) {
    // Set before the clone is made, so that code run by Instantiate, `prepare` or "SetData" finds
    // this board's size and picture.
    Game::piecesX = piecesX;
    Game::piecesY = piecesY;
    Game::image = MakePicture(width, height);
    auto tmpl = world->Store().Load<engine::Template>(templatePath);
    EXPECT_NE(tmpl, nullptr) << templatePath;
    engine::SceneObject& clone = tmpl->Instantiate(*world, boardRoot);
    prepare(clone);
    engine::SendMessage(clone, "SetData");
    // B has to be a component that the template gives the clone.
    return *clone.GetComponent<B>();
  }
  template <class B>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width, int height) {
    return StartBoard<B>(templatePath, piecesX, piecesY, width, height,
                         [](engine::SceneObject&) {});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Time is simulated, not measured: 60 frames are one second for the game, however long they
      // take to draw.
      world->Step(kDt);
    }
  }

  static inline engine::Platform* platform = nullptr;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Camera* camera = nullptr;
  engine::SceneObject* boardRoot = nullptr;
};
