#pragma once

#include <string>

// The advertising SDK's Java package is a build setting (PUZZLE_SDK_PACKAGE): its classes lie
// in it, its listener interfaces in its "listener" subpackage.
inline std::string SdkClass(const std::string& simpleName) {
  return std::string(PUZZLE_SDK_PACKAGE) + "." + simpleName;
}

inline std::string SdkListener(const std::string& simpleName) {
  return std::string(PUZZLE_SDK_PACKAGE) + ".listener." + simpleName;
}
