#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "game/screens/ui_root.h"
#include "tests/support/game_world_test.h"

// A bare window root under a canvas, and small window templates made in the test.
class WindowFixture : public test::GameWorldTest {
 protected:
  void SetUp() override {
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& root = world->CreateObject("UIRoot", &canvas);
    root.AddComponent<engine::LayoutRect>();
    root.AddComponent<UIRoot>();
    AddTemplate("Store/Win_Test", WindowJson("Win_Test", false));
    AddTemplate("Store/Win_Animated", WindowJson("Win_Animated", true, false));
    AddTemplate("Store/Win_Bare", WindowJson("Win_Bare", false, false));
  }

  // A full-screen window with a fade group, a UIGroup and (withWindowComponent) the plain window
  // component that shows it on its first frame; with `animated` an animator drives its opacity.
  static nlohmann::json WindowJson(const std::string& name, bool animated,
                                   bool withWindowComponent = true) {
    nlohmann::json components = nlohmann::json::array({
        {{"type", "LayoutRect"},
         {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
        {{"type", "FadeGroup"}, {"fields", nlohmann::json::object()}},
    });
    if (animated) {
      components.push_back(
          {{"type", "Animator"},
           {"fields",
            {{"states", {{{"name", "hidden"}, {"alpha", 0}}, {{"name", "shown"}, {"alpha", 1}}}},
             {"parameters", {{{"name", "show"}}, {{"name", "hide"}}}},
             {"transitions",
              {{{"to", "shown"}, {"parameter", "show"}, {"value", true}, {"duration", 0.25}},
               {{"to", "hidden"}, {"parameter", "hide"}, {"value", true}, {"duration", 0.25}}}},
             {"initialState", "hidden"}}}});
    }
    components.push_back({{"type", "UIGroup"}, {"fields", nlohmann::json::object()}});
    if (withWindowComponent) {
      components.push_back({{"type", "Win"}, {"fields", nlohmann::json::object()}});
    }
    return {{"name", name}, {"components", components}};
  }
};
