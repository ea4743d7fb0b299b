/*
 * Builds the options for an advert mode and a clock source, with longer waits in the slow mode.
 */
#include "sim/sim_options.h"

namespace sim {

SimTimings TimingsFor(AdsMode mode) {
  SimTimings timings;
  if (mode == AdsMode::Slow) {
    // Stretches the waits for an answer, so 0.5 s becomes 4 s; the ads' own lengths and locks keep
    // their defaults.
    constexpr double kSlower = 8.0;
    timings.init *= kSlower;
    timings.bannerLoad *= kSlower;
    timings.interstitialLoad *= kSlower;
    timings.videoLoad *= kSlower;
    timings.splashLoad *= kSlower;
    timings.failure *= kSlower;
  }
  return timings;
}

SimOptions OptionsFor(AdsMode mode, SimClock::Source clock) {
  SimOptions options;
  options.mode = mode;
  options.clock = clock;
  options.timings = TimingsFor(mode);
  return options;
}

}  // namespace sim
