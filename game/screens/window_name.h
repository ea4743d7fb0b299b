#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window templates; a value's name text is its template's name under "Store/".
enum class WindowName : int32_t {
  Win_MainMenu = 0,
  Win_GameMenu = 1,
  Win_Board = 2,
  Win_GameOver = 3,
  Win_Classify = 4,
};

std::string WindowNameText(WindowName name);
std::vector<std::string> WindowNameTexts(const std::vector<WindowName>& names);
