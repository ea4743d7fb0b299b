/*
 * Checks object references, the object hierarchy, local movement and the random generator through
 * the engine's public calls. The scene tests build objects in the fixture's `world` and use
 * `Step()` where a change takes effect with a frame. The generator test needs no world and makes
 * its own generators.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using ObjectTest = ProbeTest;

TEST_F(ObjectTest, RefsReadNullOnceTheTargetIsDestroyed) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  engine::Ref<engine::SceneObject> object(a);
  engine::Ref<Probe> component(probe);
  engine::Ref<engine::Object> base = component;
  EXPECT_EQ(object.ToString(), "A");
  EXPECT_EQ(base.ToString(), "A") << "a component's name is its object's";
  // The three references are read after the `Step()`, once the destruction has gone through.
  world.Destroy(a);
  Step();
  for (const engine::Ref<engine::Object>& ref :
       {engine::Ref<engine::Object>(object), base, engine::Ref<engine::Object>()}) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ref.ToString(), "null");
    EXPECT_TRUE(ref == nullptr);
  }
  // Reading a dead reference gives null quietly, but calling through it throws.
  EXPECT_THROW(component->Bump(), engine::NullReference);
}

TEST_F(ObjectTest, HierarchyFindPathAndKeepWorldReparenting) {
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B", &a);
  auto& c = world.CreateObject("C", &b);
  EXPECT_EQ(a.Find("B/C"), &c);
  EXPECT_EQ(a.Find(""), &a);
  EXPECT_EQ(a.Find("B/X"), nullptr);
  EXPECT_EQ(world.Find("A/B/C"), &c);
  EXPECT_EQ(c.Path(), "A/B/C");

  a.SetLocalPosition({10, 0, 0});
  a.SetLocalScale({2, 2, 2});
  b.SetLocalPosition({1, 1, 0});
  const glm::vec3 before = c.WorldPosition();
  // With `true` the world placement is kept, so the scale of 2 that came from A moves into C's own
  // local scale. With `false` below, that 2 stays local.
  c.SetParent(nullptr, true);
  EXPECT_NEAR(glm::distance(c.WorldPosition(), before), 0.0f, 1e-5);
  EXPECT_NEAR(c.LocalScale().x, 2.0f, 1e-5);
  c.SetParent(&a, false);
  EXPECT_NEAR(c.LocalScale().x, 2.0f, 1e-5) << "local values kept";
  // C is a child of A here, so this would close a loop.
  EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
}

TEST_F(ObjectTest, TranslateMovesAlongOwnAxes) {
  auto& a = world.CreateObject("A");
  a.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // A quarter turn about z carries the object's x axis onto the parent's y axis, so a step of (1,
  // 0, 0) ends at (0, 1, 0).
  a.Translate({1, 0, 0});
  EXPECT_NEAR(a.LocalPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(a.LocalPosition().y, 1.0f, 1e-5);
}

TEST(RandomTest, RangeIsHalfOpenAndSeedable) {
  engine::Random random;
  random.Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(0, 20);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 20);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 20u);
  // An empty range returns its lower bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  engine::Random a;
  engine::Random b;
  a.Seed(42);
  b.Seed(42);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
  }
}

}  // namespace
}  // namespace probe
