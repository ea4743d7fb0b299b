#pragma once

#include <functional>

// What the Android back key does in the current window (UIRoot.ChooseEnsureGameName): one
// step back through the menus; on the main menu `leaveGame` leaves the game.
void GoBackFromCurrentWindow(const std::function<void()>& leaveGame);
