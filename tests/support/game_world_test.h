#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "game/game_statics.h"
#include "game/screens/ui_root.h"
#include "tests/support/log_capture.h"
#include "tests/support/new_game_world.h"

namespace test {

// A headless world (null renderer) with the game's whole module set and the staged assets, the
// log captured in `log`, and the game's statics reset on both ends (tests run many worlds in one
// process). Stepped at a fixed 1/60 s; the helpers below play the windows with real taps.
class GameWorldTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit GameWorldTest(std::uint32_t seed = 7) : seed_(seed) { MakeGameWorld(); }
  ~GameWorldTest() override {
    world.reset();
    ResetGameStatics();
  }

  // A fresh world, dropping any earlier one and the game's statics.
  void MakeGameWorld() {
    world.reset();
    ResetGameStatics();
    world = NewGameWorld();
    world->Random().Seed(seed_);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world->Step(kDt);
    }
  }

  void StartMainScene() {
    ASSERT_TRUE(world->LoadScene("scenes/main"));
    Step();
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt) + 1); }

  // A template built from JSON and cached under `path`, as if it were a file of the store.
  void AddTemplate(const std::string& path, const nlohmann::json& document) {
    auto tmpl = engine::Template::FromJson(*world, world->Store(), document, path);
    ASSERT_NE(tmpl, nullptr) << path;
    world->Store().Add<engine::Template>(path, tmpl);
  }

  engine::SceneObject& WindowRoot() { return UIRoot::instance()->Owner(); }

  // The names of the live, active windows, in child order.
  std::vector<std::string> OpenWindows() {
    std::vector<std::string> names;
    for (engine::SceneObject* window : WindowRoot().Children()) {
      if (window->IsAlive() && !window->IsDestroyPending() && window->ActiveSelf()) {
        names.push_back(window->Name());
      }
    }
    return names;
  }

  engine::SceneObject* Window(const std::string& name) {
    for (engine::SceneObject* window : WindowRoot().Children()) {
      if (window->Name() == name && !window->IsDestroyPending()) {
        return window;
      }
    }
    return nullptr;
  }

  // The first active button under `root` bound to `operation` (with that argument, if given).
  engine::Button* FindButton(engine::SceneObject& root, std::string_view operation,
                             std::optional<int> argument = std::nullopt) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(false)) {
      for (const engine::ButtonBinding& binding : button->bindings) {
        if (binding.operation != operation) {
          continue;
        }
        if (argument && (binding.argument.kind != engine::ButtonArgument::Kind::Int ||
                         binding.argument.intValue != *argument)) {
          continue;
        }
        return button;
      }
    }
    return nullptr;
  }

  // A real press and release at the centre of the button's screen rect.
  void Tap(engine::Button& button) {
    auto* rect = button.Owner().GetComponent<engine::LayoutRect>();
    ASSERT_NE(rect, nullptr) << button.Owner().Path();
    TapAt(rect->ScreenRect().Center());
  }
  void TapAt(glm::vec2 point) {
    world->Input().FeedPointerDown(point);
    Step();
    world->Input().FeedPointerUp(point);
    Step();
    StepSeconds(0.3f);  // a window takes input once its show has played
  }

  // Taps the button bound to `operation` in the named window; fails the test if there is none.
  void Press(const std::string& window, std::string_view operation,
             std::optional<int> argument = std::nullopt) {
    engine::SceneObject* win = Window(window);
    ASSERT_NE(win, nullptr) << window << " is not open";
    engine::Button* button = FindButton(*win, operation, argument);
    ASSERT_NE(button, nullptr) << window << " has no button for " << operation;
    Tap(*button);
  }

  LogCapture log;  // before the world: the world's last log lines are still captured
  std::unique_ptr<engine::World> world;

 private:
  std::uint32_t seed_;
};

}  // namespace test
