// soak [--games N] [--frames N] [--minutes M] [--seed N] [--rss-every FRAMES]
//      [--max-pieces N] [--jobs N]
// Plays games until N games (default 1000), N frames or M minutes of wall time, whichever comes
// first (the minutes are looked at between games); --max-pieces (2 to 18 a side) bounds a
// game's length. Prints games per minute, the largest RSS and, with --rss-every, an RSS curve.
// --jobs N shares the games out over N processes, shard i playing from seed + i (the frame and
// minute limits hold for each). Exits 1 when an invariant broke (each failure is printed with
// its seed, frame and game).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/soak/soak_memory.h"
#include "tests/soak/soak_player.h"
#include "tests/soak/soak_shards.h"

namespace {

struct Options {
  int games = 1000;
  std::optional<int64_t> frames;
  std::optional<double> minutes;
  uint32_t seed = 1;
  int64_t rssEvery = 0;
  int maxPieces = 18;
  int jobs = 1;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  if (argc % 2 == 0) {
    return std::nullopt;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    char* end = nullptr;
    const double value = std::strtod(argv[i + 1], &end);
    if (end == argv[i + 1] || *end != '\0' || !(value >= 0) || value > 1e12) {
      return std::nullopt;
    }
    if (name == "--games") {
      options.games = static_cast<int>(value);
    } else if (name == "--frames") {
      options.frames = static_cast<int64_t>(value);
    } else if (name == "--minutes") {
      options.minutes = value;
    } else if (name == "--seed") {
      options.seed = static_cast<uint32_t>(value);
    } else if (name == "--max-pieces") {
      options.maxPieces = static_cast<int>(value);
    } else if (name == "--rss-every") {
      options.rssEvery = static_cast<int64_t>(value);
    } else if (name == "--jobs" && value >= 1 && value <= 256) {
      options.jobs = static_cast<int>(value);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

using Clock = std::chrono::steady_clock;

double MinutesSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count() / 60.0;
}

// One player's games from `seed`; prints its failures (naming the seed) as they end the run.
soak::ShardTotals PlayShard(const Options& options, uint32_t seed, int games, bool progress) {
  const Clock::time_point start = Clock::now();
  soak::SoakPlayer player(seed);
  int64_t nextRss = options.rssEvery;
  int lastReported = 0;
  while (player.Totals().games < games && !player.Failed()) {
    if (options.frames && player.Totals().frames >= *options.frames) {
      break;
    }
    if (options.minutes && MinutesSince(start) >= *options.minutes) {
      break;
    }
    player.PlayGame(player.RandomChoice(options.maxPieces));
    while (options.rssEvery > 0 && player.Totals().frames >= nextRss) {
      std::printf("soak: rss at frame %lld: %lld KiB\n", static_cast<long long>(nextRss),
                  static_cast<long long>(soak::ReadRss().currentKiB));
      nextRss += options.rssEvery;
    }
    if (progress && player.Totals().games / 100 != lastReported / 100) {
      lastReported = player.Totals().games;
      std::printf("soak: %d games, %.1f min\n", lastReported, MinutesSince(start));
      std::fflush(stdout);
    }
  }
  const soak::SoakTotals& totals = player.Totals();
  for (const std::string& failure : totals.failures) {
    std::printf("soak: FAILED (seed %u): %s\n", seed, failure.c_str());
  }
  if (!progress) {
    std::printf("soak: seed %u: %d games in %.1f min\n", seed, totals.games, MinutesSince(start));
  }
  std::fflush(stdout);
  return {totals.games,  totals.finished,         totals.abandoned,
          totals.frames, soak::ReadRss().peakKiB, static_cast<int>(totals.failures.size())};
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: soak [--games N] [--frames N] [--minutes M] [--seed N] [--rss-every N] "
                 "[--max-pieces N] [--jobs N]\n");
    return 2;
  }
  const Clock::time_point start = Clock::now();
  soak::ShardTotals totals;
  if (options->jobs == 1) {
    totals = PlayShard(*options, options->seed, options->games, true);
  } else {
    const std::optional<soak::ShardTotals> sum = soak::RunShards(options->jobs, [&](int shard) {
      // The games shared out as evenly as they go.
      const int games = options->games / options->jobs + (shard < options->games % options->jobs);
      return PlayShard(*options, options->seed + static_cast<uint32_t>(shard), games, false);
    });
    if (!sum) {
      return 1;
    }
    totals = *sum;
  }
  const double minutes = MinutesSince(start);
  std::printf(
      "soak: %d games (%d finished, %d left), %lld frames in %.2f min over %d process%s: "
      "%.1f games/min, largest RSS %.1f MiB\n",
      totals.games, totals.finished, totals.abandoned, static_cast<long long>(totals.frames),
      minutes, options->jobs, options->jobs == 1 ? "" : "es",
      minutes > 0 ? totals.games / minutes : 0.0, static_cast<double>(totals.peakKiB) / 1024.0);
  return totals.failures > 0 ? 1 : 0;
}
