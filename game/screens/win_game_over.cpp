/*
 * Offers the ways on after a game, each of which closes this window first. Replay and NextPic
 * close only this one and leave the rest to event listeners, while the two menu choices close
 * every window.
 */
#include "game/screens/win_game_over.h"

#include "engine/core/reflection.h"
#include "game/base/event_dispatcher.h"
#include "game/base/game_choice.h"
#include "game/screens/ui_root.h"
#include "game/screens/win_board.h"

void Win_GameOver::Describe(engine::TypeBuilder<Win_GameOver>& type) {
  type.Operation("Replay", &Win_GameOver::Replay)
      .Operation("NextPic", &Win_GameOver::NextPic)
      .Operation("BackGameMenu", &Win_GameOver::BackGameMenu)
      .Operation("BackMainMenu", &Win_GameOver::BackMainMenu);
}

void Win_GameOver::OnStart() {
  UIRoot::Show(&Owner(), 0.0f, nullptr);
}

void Win_GameOver::Replay() {
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  // Sends the picture held in GameChoice, so the same one is played again.
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{GameChoice::image});
}

void Win_GameOver::NextPic() {
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  // The game state knows the catalogue and picks the next picture.
  EventDispatcher::SendEvent(EventName::BoardNextPicture);
}

void Win_GameOver::BackGameMenu() {
  BackToGameMenu();
}

void Win_GameOver::BackMainMenu() {
  // Must precede Load, which adds a child of the same root that CloseAll would otherwise close.
  UIRoot::CloseAll();
  UIRoot::Load(WindowName::Win_MainMenu, nullptr);
}
