#include "game/screens/window_name.h"

std::string WindowNameText(WindowName name) {
  switch (name) {
    case WindowName::Win_MainMenu:
      return "Win_MainMenu";
    case WindowName::Win_GameMenu:
      return "Win_GameMenu";
    case WindowName::Win_Board:
      return "Win_Board";
    case WindowName::Win_GameOver:
      return "Win_GameOver";
    case WindowName::Win_Classify:
      return "Win_Classify";
  }
  // A value outside the enumeration prints as its number, like an unnamed enum value would.
  return std::to_string(static_cast<int32_t>(name));
}

std::vector<std::string> WindowNameTexts(const std::vector<WindowName>& names) {
  std::vector<std::string> texts;
  texts.reserve(names.size());
  for (WindowName name : names) {
    texts.push_back(WindowNameText(name));
  }
  return texts;
}
