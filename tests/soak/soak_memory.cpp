/*
 * Finds the current and peak resident set by scanning /proc/self/status word by word for their two
 * keys.
 */
#include "tests/soak/soak_memory.h"

#include <fstream>
#include <string>

namespace soak {

Rss ReadRss() {
  Rss rss;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> rss.currentKiB;
    } else if (key == "VmHWM:") {
      status >> rss.peakKiB;
    }
  }
  return rss;
}

}  // namespace soak
