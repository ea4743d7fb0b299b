/*
 * Maps the current window to its step back; a window without a case ignores the key.
 */
#include "game/ads/back_key.h"

#include "game/screens/ui_root.h"
#include "game/screens/win_board.h"

void GoBackFromCurrentWindow(const std::function<void()>& leaveGame) {
  switch (UIRoot::ChooseEnsureGameName) {
    case WindowName::Win_MainMenu:
      leaveGame();
      break;
    case WindowName::Win_GameMenu:
      // Closing comes first, as the other order would close the newly loaded window too.
      UIRoot::CloseAll();
      UIRoot::Load(WindowName::Win_Classify, nullptr);
      break;
    case WindowName::Win_Board:
    case WindowName::Win_GameOver:
      BackToGameMenu();
      break;
    case WindowName::Win_Classify:
      UIRoot::CloseAll();
      UIRoot::Load(WindowName::Win_MainMenu, nullptr);
      break;
  }
}
