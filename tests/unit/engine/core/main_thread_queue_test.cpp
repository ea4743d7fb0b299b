/*
 * Posts work to the world's main-thread queue from a second thread and checks that Step runs it in
 * order on its own thread, and that posting calls the wake-up function. Each test joins the thread
 * before checking, so the plain variables are never used by two threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using MainThreadQueueTest = ProbeTest;

TEST_F(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsAtTheNextStepInOrder) {
  std::vector<int> ran;
  const auto mainThread = std::this_thread::get_id();
  bool onMainThread = true;
  std::thread sdk([&] {
    for (int i = 0; i < 3; ++i) {
      // `i` is copied because the loop is over by the time the work runs; the captured locals
      // outlive the Step.
      world.MainThread().Post([&, i] {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        ran.push_back(i);
      });
    }
    // Work that throws is logged, and the 9 posted after it still runs.
    world.MainThread().Post([] { throw std::runtime_error("listener broke"); });
    world.MainThread().Post([&] { ran.push_back(9); });
  });
  sdk.join();
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
  EXPECT_TRUE(onMainThread);
  EXPECT_TRUE(log.Contains({"work posted to the main thread", "listener broke"}));
  EXPECT_TRUE(world.MainThread().Empty());
}

// A loop sleeping until something is due must hear of work posted from another thread.
TEST_F(MainThreadQueueTest, PostWakesTheSleeperOnThePostingThread) {
  std::atomic<int> wakes = 0;
  world.MainThread().SetWakeUp([&] { ++wakes; });
  std::thread sdk([&] { world.MainThread().Post([] {}); });
  sdk.join();
  EXPECT_EQ(wakes, 1);
  // An empty function removes the wake-up, so the next post leaves the count at 1.
  world.MainThread().SetWakeUp({});
  world.MainThread().Post([] {});
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace probe
