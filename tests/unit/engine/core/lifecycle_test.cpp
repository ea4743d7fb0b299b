/*
 * Runs a world frame by frame with Step and checks when components get their create, start, tick,
 * late and destroy calls. Probe records each call as "object:call", and TakeCalls returns the
 * record and empties it, so a check sees only what happened since the last one. The later tests
 * cover delayed destruction, a throwing component, scaled time and the changed flag.
 */
#include <gtest/gtest.h>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using Strings = std::vector<std::string>;
using LifecycleTest = ProbeTest;

TEST_F(LifecycleTest, CallsRunInFrameOrder) {
  auto& a = world.CreateObject("A");
  a.AddComponent<Probe>();
  auto& b = world.CreateObject("B");
  b.AddComponent<Probe>();
  EXPECT_EQ(TakeCalls(), (Strings{"A:create", "B:create"}));  // at once, on an active object

  Step();
  // Each phase finishes for all objects before the next begins, so a tick can count on every start
  // of that frame being done. The second frame has no start calls.
  EXPECT_EQ(TakeCalls(), (Strings{"A:start", "B:start", "A:tick", "B:tick", "A:late", "B:late"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A:tick", "B:tick", "A:late", "B:late"}));
}

TEST_F(LifecycleTest, TicksFollowSceneOrderDepthFirst) {
  auto& root = world.CreateObject("Root");
  auto& second = world.CreateObject("Second", &root);
  auto& first = world.CreateObject("First", &root);
  // Moves First ahead of Second although it was created later. The probes are added in yet another
  // order, Inner, Second, First, so only the scene order can give the expected result.
  first.SetSiblingIndex(0);
  world.CreateObject("Inner", &second).AddComponent<Probe>();
  second.AddComponent<Probe>();
  first.AddComponent<Probe>();
  Step();
  TakeCalls();
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"First:tick", "Second:tick", "Inner:tick", "First:late",
                                  "Second:late", "Inner:late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtFirstActivationAndStartedNextFrame) {
  auto& parent = world.CreateObject("Parent");
  // The child's own flag stays active; an inactive parent is enough to hold back its creation.
  parent.SetActive(false);
  world.CreateObject("Child", &parent).AddComponent<Probe>();
  Step();
  EXPECT_TRUE(TakeCalls().empty());

  parent.SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"Child:create"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Child:start", "Child:tick", "Child:late"}));
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(TakeCalls().empty()) << "creation runs once";
}

TEST_F(LifecycleTest, DeactivationStopsTicksAtOnce) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  Step();
  a.SetActive(false);
  // The first Step gave one tick and these three frames add none, so the count is still 1 and
  // reaches 2 after reactivation.
  Step(3);
  EXPECT_EQ(probe.ticks, 1);
  a.SetActive(true);
  Step();
  EXPECT_EQ(probe.ticks, 2);
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedOrTicked) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  // Creation has already happened in AddComponent, since it depends on the object being active and
  // not on the component being enabled. Start waits, and then comes in the same frame as the first
  // tick.
  probe.SetEnabled(false);
  Step(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A:create"}));
  probe.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A:start", "A:tick", "A:late"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
  auto& parent = world.CreateObject("Parent");
  auto& child = world.CreateObject("Child", &parent);
  child.AddComponent<Probe>();
  engine::Ref<engine::SceneObject> childRef(child);
  Step();
  TakeCalls();

  // Destroy only marks the object. It still ticks in the coming frame and gets its destroy call
  // after the late phase; then the Ref reads as null and the parent loses the child.
  world.Destroy(child);
  EXPECT_TRUE(childRef) << "still alive until the frame ends";
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_TRUE(child.IsDestroyPending());
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Child:tick", "Child:late", "Child:destroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(childRef.ToString(), "null");
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  engine::Ref<Probe> ref(probe);
  // Given a component instead of an object, Destroy removes that one alone.
  world.Destroy(probe);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(a.GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(a.IsAlive());
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroyCall) {
  auto& a = world.CreateObject("A");
  a.SetActive(false);
  a.AddComponent<Probe>();
  // The object was never active, so its probe had no create call. Destroy calls are paired with
  // create calls, and so nothing is recorded.
  world.Destroy(a);
  Step();
  EXPECT_TRUE(TakeCalls().empty());
}

class Thrower : public engine::Component {
 public:
  void Tick() override { throw std::runtime_error("tick broke"); }
};

TEST_F(LifecycleTest, ExceptionInATickIsLoggedAndTheFrameGoesOn) {
  world.Registry().Register<Thrower>("Thrower");
  world.CreateObject("Bad").AddComponent<Thrower>();
  // Good comes after Bad in scene order, so both of its ticks run after Bad has thrown in the same
  // frame.
  auto& good = world.CreateObject("Good").AddComponent<Probe>();
  Step(2);
  EXPECT_EQ(good.ticks, 2);
  EXPECT_TRUE(log.Contains({"Exception in Tick of Thrower on 'Bad'", "tick broke"}));
}

TEST_F(LifecycleTest, GameTimeFollowsTimeScale) {
  // Each Step is 0.1 s of unscaled time. Two steps give 0.2, five at scale 0 add nothing, and one
  // at scale 2 adds 0.2, making 0.4. Frames are counted whatever the scale: 2 + 5 + 1 = 8.
  Step(2);
  EXPECT_NEAR(world.Time(), 0.2f, 1e-6);
  world.SetTimeScale(0.0f);
  Step(5);
  EXPECT_NEAR(world.Time(), 0.2f, 1e-6);
  EXPECT_EQ(world.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(world.UnscaledDeltaTime(), 0.1f);
  world.SetTimeScale(2.0f);
  Step();
  EXPECT_NEAR(world.Time(), 0.4f, 1e-6);
  EXPECT_EQ(world.Frame(), 8);
}

TEST_F(LifecycleTest, ChangedFlagFollowsVisibleChanges) {
  auto& a = world.CreateObject("A");
  // Cleared here and before each later change, so that every check speaks for one change alone.
  world.ClearChanged();
  Step();
  EXPECT_FALSE(world.Changed()) << "an idle frame changes nothing";
  a.SetLocalPosition({1, 2, 3});
  EXPECT_TRUE(world.Changed());
  world.ClearChanged();
  a.SetActive(false);
  EXPECT_TRUE(world.Changed());
  world.ClearChanged();
  world.Destroy(a);
  // The destroyed object goes away at the end of a frame, so the flag is checked after a step.
  Step();
  EXPECT_TRUE(world.Changed());
}

}  // namespace
}  // namespace probe
