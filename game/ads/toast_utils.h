#pragma once

#include <string>

// A short Android toast the player can see, written to the platform log as well. Callable
// from any thread: the toast is made on the Android UI thread.
class ToastUtils {
 public:
  static void showToast(const std::string& text);
};
