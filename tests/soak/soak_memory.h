#pragma once

#include <cstdint>

namespace soak {

// The process's resident set now and at its peak, in KiB (0 when /proc cannot be read).
struct Rss {
  int64_t currentKiB = 0;
  int64_t peakKiB = 0;
};
Rss ReadRss();

}  // namespace soak
