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
#include "game/game_components.h"
#include "game/game_modules.h"
#include "game/game_statics.h"
#include "game/state/game.h"
#include "tests/support/headless_gl.h"
#include "tests/support/headless_gl_test.h"
#include "tests/support/new_game_world.h"
#include "tests/support/test_board.h"

// Boards under real GL (SDL offscreen + EGL): one headless 1280 x 720 context per suite, a
// fresh world with the game's whole module set and a GL renderer per test, rendered inside every
// Step as the game does.
class GlBoardWorld : public test::HeadlessGlTest<1280, 720> {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void RegisterModules(engine::World& w) override { RegisterGameModules(w); }

  void SetUp() override {
    ResetGameStatics();
    HeadlessGlTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    world->Random().Seed(5);
    test::RenderEveryStep(*world, *renderer, *platform);
    camera = &test::AddBoardCamera(*world);
    camera->clearColor = {0.1f, 0.1f, 0.1f, 1};
    boardRoot = &world->CreateObject("Board Root");
  }
  void TearDown() override {
    HeadlessGlTest::TearDown();
    ResetGameStatics();
  }

  // A picture with detail everywhere (so that a shifted or missing block shows).
  static std::shared_ptr<engine::Picture> MakePicture(int width, int height) {
    return test::GradientPicture(width, height,
                                 [](int x, int y) { return ((x / 8 + y / 8) % 2) * 200 + 30; });
  }

  // Clones the template under the board root; `prepare` may change the clone before "SetData".
  template <class B, class Prepare>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width, int height,
                Prepare prepare) {
    return *test::StartBoard<B>(*world, *boardRoot, templatePath, piecesX, piecesY,
                                MakePicture(width, height), prepare);
  }
  template <class B>
  B& StartBoard(const std::string& templatePath, int piecesX, int piecesY, int width, int height) {
    return StartBoard<B>(templatePath, piecesX, piecesY, width, height,
                         [](engine::SceneObject&) {});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world->Step(kDt);
    }
  }

  engine::Camera* camera = nullptr;
  engine::SceneObject* boardRoot = nullptr;
};
