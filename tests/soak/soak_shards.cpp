/*
 * Forks one child process per shard, and each child sends a single raw ShardTotals back through
 * its own pipe. The parent starts them all first, then goes through them in start order: it reads
 * the totals, reaps the child and adds the result to the sum. Raw bytes are enough because a
 * forked child shares the parent's struct layout.
 */
#include "tests/soak/soak_shards.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace soak {
namespace {

struct Shard {
  pid_t pid = -1;
  int resultFd = -1;  // the read end of the pipe the shard writes its totals to
};

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// True only when all `size` bytes arrived. End of file before that, as when a shard dies without
// writing, gives false and may leave `data` partly filled.
bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<ShardTotals> RunShards(int count, const std::function<ShardTotals(int shard)>& play) {
  // Text still buffered here would be copied into every child by fork and printed again when the
  // child flushes.
  std::fflush(stdout);
  std::vector<Shard> shards;
  for (int i = 0; i < count; ++i) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::fprintf(stderr, "soak: no pipe for shard %d: %s\n", i, std::strerror(errno));
      return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      std::fprintf(stderr, "soak: shard %d could not be started: %s\n", i, std::strerror(errno));
      return std::nullopt;
    }
    if (pid == 0) {
      close(fds[0]);
      const ShardTotals totals = play(i);
      const bool sent = WriteAll(fds[1], &totals, sizeof totals);
      close(fds[1]);
      std::fflush(stdout);
      // exit, not _exit: the leak check runs at exit in the sanitizer build.
      std::exit(sent ? 0 : 3);
    }
    // Closed before the next fork, so no later shard inherits this write end. Otherwise ReadAll
    // would not see end of file when this shard dies.
    close(fds[1]);
    shards.push_back({pid, fds[0]});
  }

  ShardTotals sum;
  for (size_t i = 0; i < shards.size(); ++i) {
    ShardTotals totals;
    const bool received = ReadAll(shards[i].resultFd, &totals, sizeof totals);
    close(shards[i].resultFd);
    int status = 0;
    while (waitpid(shards[i].pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!received || !clean) {
      if (WIFSIGNALED(status)) {
        std::printf("soak: FAILED: shard %zu ended on signal %d\n", i, WTERMSIG(status));
      } else {
        std::printf("soak: FAILED: shard %zu exited with status %d\n", i,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      }
      // Added on top of the shard's own count: totals with 2 failures followed by a nonzero exit
      // add 3.
      ++sum.failures;
    }
    if (received) {
      sum.games += totals.games;
      sum.finished += totals.finished;
      sum.abandoned += totals.abandoned;
      sum.frames += totals.frames;
      sum.peakKiB = std::max(sum.peakKiB, totals.peakKiB);
      sum.failures += totals.failures;
    }
  }
  return sum;
}

}  // namespace soak
