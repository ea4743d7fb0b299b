#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/base/event_dispatcher.h"
#include "game/boards/board.h"
#include "game/state/content.h"
#include "game/state/game.h"
#include "game/state/game_type.h"
#include "tests/support/game_world_test.h"

// The real main scene, started and stepped past the start-up notice.
class MainSceneFixture : public test::GameWorldTest {
 protected:
  void SetUp() override {
    StartMainScene();
    StepSeconds(2.1f);
  }

  engine::SceneObject& BoardRoot() { return *world->Find("Game/Board Root"); }

  // The boards under the scene root that are still active (removed ones are inactive).
  std::vector<engine::SceneObject*> ActiveBoards() {
    std::vector<engine::SceneObject*> boards;
    for (engine::SceneObject* child : BoardRoot().Children()) {
      if (child->ActiveSelf() && child->GetComponent<Board>() != nullptr) {
        boards.push_back(child);
      }
    }
    return boards;
  }

  std::string Label(const std::string& window, const std::string& path) {
    engine::SceneObject* win = Window(window);
    if (win == nullptr || win->Find(path) == nullptr) {
      return "<missing " + window + "/" + path + ">";
    }
    return win->Find(path)->GetComponent<engine::Text>()->GetText();
  }

  // Main menu -> category -> game button -> game menu.
  void OpenGameMenu(int category, int value) {
    Press("Win_MainMenu", "OnCklickChoosePattern", category);
    Press("Win_Classify", "SelectGame", value);
  }
  // ... -> first picture tile -> board.
  void StartBoard(int category = 1, int value = 1) {
    OpenGameMenu(category, value);
    Press("Win_GameMenu", "SelectImage");
  }
  void FinishBoard() {
    EventDispatcher::SendEvent(EventName::GameOver);
    StepSeconds(0.3f);  // the game-over window takes taps once it has faded in
  }
};
