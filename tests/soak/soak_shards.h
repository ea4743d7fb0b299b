#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace soak {

// What one soak process played.
struct ShardTotals {
  int games = 0;
  int finished = 0;
  int abandoned = 0;
  int64_t frames = 0;
  int64_t peakKiB = 0;  // the process's largest RSS
  int failures = 0;
};

// Runs `play(shard)` for shards 0..count-1, each in a process of its own, all at once, and
// sums what they played (the largest RSS is the largest of any one process). A process that
// ends abnormally (a sanitizer report, a crash, a leak found at exit) counts as a failure and
// is named. Nothing when the processes could not be started.
std::optional<ShardTotals> RunShards(int count, const std::function<ShardTotals(int shard)>& play);

}  // namespace soak
