/*
 * Shows the overlay and leads back to the game menu through a free function that other windows can
 * call too.
 */
#include "game/screens/win_board.h"

#include "engine/core/reflection.h"
#include "game/base/event_dispatcher.h"
#include "game/base/game_choice.h"
#include "game/screens/ui_root.h"

void BackToGameMenu() {
  // Closing comes first so that a menu opened by the event is not closed with the rest.
  UIRoot::CloseAll();
  EventDispatcher::SendEvent(EventName::GameSelect, engine::Args{GameChoice::gameID});
  UIRoot::ChooseEnsureGameName = WindowName::Win_GameMenu;
}

void Win_Board::Describe(engine::TypeBuilder<Win_Board>& type) {
  type.Operation("BackGameMenu", &Win_Board::BackGameMenu);
}

void Win_Board::OnStart() {
  UIRoot::Show(&Owner(), 0.0f, nullptr);
}

void Win_Board::BackGameMenu() {
  BackToGameMenu();
}
