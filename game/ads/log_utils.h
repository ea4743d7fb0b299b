#pragma once

#include <string>

// The advertising bridge's log: an ordinary line of the platform log, from any thread.
class LogUtils {
 public:
  static void print(const std::string& text);
};
