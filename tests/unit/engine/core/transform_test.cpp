/*
 * Checks two promises of the scene: writing back identical transforms leaves the world unmarked,
 * and cached component lists stay in step with the object tree. The first test clears the changed
 * flag after setup, repeats no-op writes, then makes one real move to prove the flag still works.
 * The second reads the cached list of Probe components after each edit, so a list left over from
 * the previous state would show up as wrong names or wrong order.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using TransformTest = ProbeTest;

// Setting what is already there, or moving by nothing, is no visible change: an idle frame (a
// piece held still) stays undrawn, and the object does not creep by rounding.
TEST_F(TransformTest, UnchangedValuesLeaveTheWorldUnchanged) {
  auto& parent = world.CreateObject("Parent");
  parent.SetLocalPosition({3.5f, -2.25f, 1.0f});
  parent.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
  parent.SetLocalScale({0.37f, 0.37f, 1.0f});
  auto& piece = world.CreateObject("Piece", &parent);
  piece.SetLocalPosition({1.1f, 2.3f, -4.0f});
  const glm::vec3 position = piece.LocalPosition();
  const glm::quat rotation = piece.LocalRotation();
  const glm::vec3 scale = piece.LocalScale();
  // Setup itself changes the world, so the flag is cleared here; otherwise the check after the
  // loop would see those edits instead of the no-op writes.
  world.ClearChanged();

  for (int frame = 0; frame < 100; ++frame) {
    piece.SetLocalPosition(position);
    piece.SetLocalRotation(rotation);
    piece.SetLocalScale(scale);
    piece.Translate(glm::vec3(0.0f));
  }
  EXPECT_FALSE(world.Changed());
  EXPECT_EQ(piece.LocalPosition(), position);

  piece.Translate({0.5f, 0.0f, 0.0f});
  EXPECT_TRUE(world.Changed());
  EXPECT_NE(piece.LocalPosition(), position);
}

// What every-frame queries keep follows each kind of change of the scene's structure.
TEST_F(TransformTest, CachedQueriesFollowStructureChanges) {
  auto& root = world.CreateObject("Root");
  auto& a = world.CreateObject("A", &root);
  a.AddComponent<Probe>();
  auto names = [this] {
    std::vector<std::string> result;
    for (Probe* probe : world.ObjectsOfTypeCached<Probe>()) {
      result.push_back(probe->Owner().Name());
    }
    return result;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  const std::uint64_t before = world.StructureVersion();
  a.SetLocalPosition({1, 2, 3});
  EXPECT_EQ(world.StructureVersion(), before) << "moving is not structure";

  auto& b = world.CreateObject("B", &root);
  // B has no Probe yet, so a new object alone must not add a name.
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  b.AddComponent<Probe>();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  b.SetSiblingIndex(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "A"}));
  b.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  b.SetActive(true);
  // As a root object B now comes after the whole subtree of Root, which turns the order from B, A
  // into A, B.
  b.SetParent(nullptr, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  root.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"B"}));
  root.SetActive(true);
  b.SetParent(&root, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  world.Destroy(b);
  // Destruction is checked after a step, not straight after the Destroy call.
  Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  world.Destroy(*a.GetComponent<Probe>());
  Step();
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace probe
