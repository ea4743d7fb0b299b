#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// How the simulated advertising SDK and host activity behave (--ads MODE).
enum class AdsMode {
  Fill,        // everything loads, videos play to the end
  NoFill,      // every load fails with a message
  FailInit,    // the SDK's initialisation fails
  Slow,        // like fill, with long delays
  CloseEarly,  // videos are closed before they complete
  Offline,     // nothing ever answers
  Off,         // no Java runtime at all: the game is not on Android
};

std::optional<AdsMode> ParseAdsMode(std::string_view name);
std::string AdsModeName(AdsMode mode);
// "fill|nofill|fail-init|slow|close-early|offline|off", for the usage text.
std::string AdsModeChoices();

}  // namespace sim
