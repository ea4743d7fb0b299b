/*
 * Checks when routines start, wait, resume and stop. A `Waiter` notes the frame number before and
 * after its waits, so the tests read timing from `steps` while `Step()` drives the world. Frames
 * last 0.1 s of game time at time scale 1. The later tests cover the ways a routine ends early,
 * and how long the world says it may sleep.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

class Waiter : public engine::Component {
 public:
  std::vector<std::string> steps;
  engine::Routine WaitThen(double seconds, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // One pass leaves two entries, so a size of 1 means still waiting and 2 means resumed.
      steps.push_back("before " + std::to_string(GetWorld().Frame()));
      co_await engine::Wait(seconds);
      steps.push_back("after " + std::to_string(GetWorld().Frame()));
    }
  }
  engine::Routine Breaks() {
    co_await engine::NextFrame();
    throw std::runtime_error("routine broke");
  }
  engine::Routine DeactivatesItself() {
    co_await engine::NextFrame();
    // The call returns into the running routine, which goes on to its next `co_await` and is
    // stopped there.
    Owner().SetActive(false);
    steps.push_back("deactivated");
    co_await engine::NextFrame();
    steps.push_back("never");
  }
};

class RoutineTest : public ProbeTest {
 protected:
  Waiter& MakeWaiter() {
    world.Registry().Register<Waiter>("Waiter");
    return world.CreateObject("W").AddComponent<Waiter>();
  }
  // The base class is built before this initialiser runs, so `world` and its registry are ready
  // for `MakeWaiter`.
  Waiter& waiter = MakeWaiter();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
  EXPECT_TRUE(waiter.StartRoutine(waiter.WaitThen(0.0)));
  // No `Step()` has run, so the body up to its first wait ran inside `StartRoutine`, in frame 0.
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"before 0"}));
}

TEST_F(RoutineTest, ZeroWaitResumesInTheNextFrameOnly) {
  Step();
  waiter.StartRoutine(waiter.WaitThen(0.0, 2));
  Step();
  // The second wait begins in frame 2 while routines are being resumed, and must not end in that
  // same pass: "after 3" comes a frame later.
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"before 1", "after 2", "before 2"}));
  Step();
  EXPECT_EQ(waiter.steps.back(), "after 3");
}

TEST_F(RoutineTest, WaitsCountGameTime) {
  struct Case {
    float timeScale;
    int frames;
    bool resumed;
  };
  // dt 0.1 s, a 0.5 s wait
  for (const Case& c : {Case{1.0f, 4, false}, Case{1.0f, 5, true}, Case{0.0f, 50, false},
                        Case{2.0f, 3, true}, Case{0.5f, 9, false}, Case{0.5f, 10, true}}) {
    // A case that ends unresumed leaves its routine waiting, and that one would add steps to the
    // next case.
    waiter.StopAllRoutines();
    waiter.steps.clear();
    world.SetTimeScale(c.timeScale);
    waiter.StartRoutine(waiter.WaitThen(0.5));
    // Game time passed is frames × 0.1 × scale: 3 frames at scale 2 give 0.6 s, enough for the
    // wait, while 9 frames at scale 0.5 give 0.45 s, too little.
    Step(c.frames);
    EXPECT_EQ(waiter.steps.size() == 2, c.resumed)
        << "scale " << c.timeScale << ", " << c.frames << " frames";
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAWaitUntilTimeRuns) {
  waiter.StartRoutine(waiter.WaitThen(0.3));
  world.SetTimeScale(0.0f);
  Step(100);
  EXPECT_EQ(waiter.steps.size(), 1u);
  world.SetTimeScale(1.0f);
  Step(3);
  EXPECT_EQ(waiter.steps.size(), 2u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveOwner) {
  waiter.Owner().SetActive(false);
  EXPECT_FALSE(waiter.StartRoutine(waiter.WaitThen(0.0)));
  // Even the first step, which otherwise runs inside `StartRoutine`, did not happen.
  EXPECT_TRUE(waiter.steps.empty());
  EXPECT_TRUE(log.Contains({"Routine not started", "Waiter on 'W'", "inactive"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
  auto& parent = world.CreateObject("Parent");
  waiter.Owner().SetParent(&parent);
  waiter.StartRoutine(waiter.WaitThen(0.0, 5));
  // Turning off the parent is enough. The routine is ended rather than paused, so the three frames
  // after reactivation add nothing.
  parent.SetActive(false);
  Step(2);
  parent.SetActive(true);
  Step(3);
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"before 0"}));
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  waiter.StartRoutine(waiter.DeactivatesItself());
  Step(3);
  EXPECT_EQ(waiter.steps, (std::vector<std::string>{"deactivated"}));
}

TEST_F(RoutineTest, DestructionStopsRoutines) {
  waiter.StartRoutine(waiter.WaitThen(0.0, 5));
  world.Destroy(waiter.Owner());
  // `WaitThen` writes to its component's `steps`, so resuming it after the destruction would touch
  // a dead object.
  Step(3);
  SUCCEED();  // the routine frame went with its owner (the sanitizer build checks the rest)
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  waiter.StartRoutine(waiter.Breaks());
  waiter.StartRoutine(waiter.WaitThen(0.0, 3));
  Step(4);
  EXPECT_TRUE(log.Contains({"Exception in routine of Waiter on 'W'", "routine broke"}));
  // Three passes of two entries each: the other routine ran to its end although its neighbour
  // threw in the first frame.
  EXPECT_EQ(waiter.steps.size(), 6u);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  bool ready = true;
  // The coroutine reaches its captures through the lambda object, so the lambda is a named local
  // that outlives the routine.
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitUntil([&] { return ready; });
    waiter.steps.push_back("ready");
  };
  waiter.StartRoutine(routine());
  // The condition is already true, yet it is not looked at when the routine starts.
  EXPECT_TRUE(waiter.steps.empty());
  Step();
  EXPECT_EQ(waiter.steps.size(), 1u);
}

// What a loop that sleeps between frames may skip: the time to the next timed routine (real
// seconds, so scaled by the time scale), nothing while a routine polls every frame.
TEST_F(RoutineTest, SecondsUntilDueTellsWhenTheNextFrameHasWork) {
  Step();
  EXPECT_EQ(world.SecondsUntilDue(), std::numeric_limits<double>::infinity());

  waiter.StartRoutine(waiter.WaitThen(0.5));
  EXPECT_NEAR(world.SecondsUntilDue(), 0.5, 1e-6);
  Step(2);
  EXPECT_NEAR(world.SecondsUntilDue(), 0.3, 1e-6);
  world.SetTimeScale(0.5f);
  // 0.3 s of game time at half speed takes 0.6 s of real time.
  EXPECT_NEAR(world.SecondsUntilDue(), 0.6, 1e-6);
  world.SetTimeScale(0.0f);
  EXPECT_EQ(world.SecondsUntilDue(), std::numeric_limits<double>::infinity());
  world.SetTimeScale(1.0f);

  bool ready = false;
  auto polls = [&]() -> engine::Routine { co_await engine::WaitUntil([&] { return ready; }); };
  waiter.StartRoutine(polls());
  EXPECT_EQ(world.SecondsUntilDue(), 0.0);
  ready = true;
  Step();
  // The polling routine has ended, so the timed one counts again: 0.5 s less three frames of 0.1
  // s.
  EXPECT_NEAR(world.SecondsUntilDue(), 0.2, 1e-6);

  // Work posted to the main thread also makes the next frame due at once, though the timed routine
  // still has 0.2 s to go.
  world.MainThread().Post([] {});
  EXPECT_EQ(world.SecondsUntilDue(), 0.0);
  Step(3);
  EXPECT_EQ(world.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace probe
