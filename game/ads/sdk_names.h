#pragma once

#include <string>

// The advertising SDK's Java package is a build setting: its classes lie in it, its listener
// interfaces in its "listener" subpackage.
#ifndef PUZZLE_ADS_SDK_PACKAGE
#define PUZZLE_ADS_SDK_PACKAGE "com.tessaly.sdk"
#endif

inline std::string SdkClass(const std::string& simpleName) {
  return std::string(PUZZLE_ADS_SDK_PACKAGE) + "." + simpleName;
}

inline std::string SdkListener(const std::string& simpleName) {
  return std::string(PUZZLE_ADS_SDK_PACKAGE) + ".listener." + simpleName;
}
