// soak [--games N] [--frames N] [--minutes M] [--seed N] [--rss-every FRAMES]
//      [--max-pieces N] [--drop-under-bars 1]
// The minutes are looked at between games; --max-pieces (2 to 18 a side) bounds a game's length.
// Plays games until N games (default 1000), N frames or M minutes of wall time, whichever comes
// first; prints games per minute, the largest RSS and, with --rss-every, an RSS curve. Exits 1
// when an invariant broke (each failure is printed with its frame and game).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/soak/soak_memory.h"
#include "tests/soak/soak_player.h"

namespace {

struct Options {
  int games = 1000;
  std::optional<int64_t> frames;
  std::optional<double> minutes;
  uint32_t seed = 1;
  int64_t rssEvery = 0;
  bool dropUnderBars = false;
  int maxPieces = 18;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    char* end = nullptr;
    const double value = std::strtod(argv[i + 1], &end);
    if (*end != '\0' || value < 0) {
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
    } else if (name == "--drop-under-bars") {
      options.dropUnderBars = value != 0;
    } else if (name == "--rss-every") {
      options.rssEvery = static_cast<int64_t>(value);
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) {
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: soak [--games N] [--frames N] [--minutes M] [--seed N] [--rss-every N] "
                 "[--max-pieces N] [--drop-under-bars 1]\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto minutesSoFar = [&] {
    return std::chrono::duration<double>(Clock::now() - start).count() / 60.0;
  };

  soak::SoakPlayer player(options->seed, options->dropUnderBars);
  int64_t nextRss = options->rssEvery;
  int lastReported = 0;
  while (player.Totals().games < options->games && !player.Failed()) {
    if (options->frames && player.Totals().frames >= *options->frames) {
      break;
    }
    if (options->minutes && minutesSoFar() >= *options->minutes) {
      break;
    }
    player.PlayGame(player.RandomChoice(options->maxPieces));
    while (options->rssEvery > 0 && player.Totals().frames >= nextRss) {
      std::printf("soak: rss at frame %lld: %lld KiB\n", static_cast<long long>(nextRss),
                  static_cast<long long>(soak::ReadRss().currentKiB));
      nextRss += options->rssEvery;
    }
    if (player.Totals().games / 100 != lastReported / 100) {
      lastReported = player.Totals().games;
      std::printf("soak: %d games, %.1f min\n", lastReported, minutesSoFar());
      std::fflush(stdout);
    }
  }

  const soak::SoakTotals& totals = player.Totals();
  const double minutes = minutesSoFar();
  std::printf(
      "soak: %d games (%d finished, %d left), %lld frames in %.2f min: %.1f games/min, "
      "largest RSS %.1f MiB\n",
      totals.games, totals.finished, totals.abandoned, static_cast<long long>(totals.frames),
      minutes, minutes > 0 ? totals.games / minutes : 0.0,
      static_cast<double>(soak::ReadRss().peakKiB) / 1024.0);
  for (const std::string& failure : totals.failures) {
    std::printf("soak: FAILED: %s\n", failure.c_str());
  }
  return player.Failed() ? 1 : 0;
}
