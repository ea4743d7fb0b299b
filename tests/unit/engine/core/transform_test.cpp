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

// A world matrix worked out from scratch, up the chain.
glm::mat4 FreshWorld(const engine::SceneObject& object) {
  const glm::mat4 local = object.LocalMatrix();
  return object.Parent() != nullptr ? FreshWorld(*object.Parent()) * local : local;
}

// The kept world matrices follow every change up the chain and a new parent, and only what lies
// under a change gets a new stamp: that is what lets a drag's frame keep the pile's records.
TEST_F(TransformTest, KeptWorldMatricesFollowChangesUpTheChain) {
  auto& table = world.CreateObject("Table");
  auto& group = world.CreateObject("Group", &table);
  auto& piece = world.CreateObject("Piece", &group);
  auto& other = world.CreateObject("Other", &table);
  group.SetLocalPosition({2, 0, 0});
  piece.SetLocalScale({3, 3, 1});
  other.SetLocalPosition({0, 5, 0});
  const auto expectFresh = [&] {
    for (const engine::SceneObject* object : {&table, &group, &piece, &other}) {
      EXPECT_EQ(object->WorldMatrix(), FreshWorld(*object)) << object->Name();
    }
  };
  expectFresh();
  const std::uint64_t otherStamp = other.WorldStamp();
  const std::uint64_t pieceStamp = piece.WorldStamp();

  group.SetLocalPosition({4, 1, 0});
  expectFresh();
  EXPECT_EQ(other.WorldStamp(), otherStamp) << "a sibling's move leaves it";
  EXPECT_NE(piece.WorldStamp(), pieceStamp) << "a parent's move moves it";

  table.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
  expectFresh();
  EXPECT_NE(other.WorldStamp(), otherStamp);

  const std::uint64_t before = piece.WorldStamp();
  piece.SetParent(&other, false);  // same local values, another parent
  expectFresh();
  EXPECT_NE(piece.WorldStamp(), before);
  piece.SetParent(&table, true);  // world placement kept
  expectFresh();
  const std::uint64_t kept = piece.WorldStamp();
  other.SetLocalPosition({9, 9, 0});
  EXPECT_EQ(piece.WorldStamp(), kept);
  expectFresh();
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
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  b.AddComponent<Probe>();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  b.SetSiblingIndex(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "A"}));
  b.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  b.SetActive(true);
  b.SetParent(nullptr, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  root.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"B"}));
  root.SetActive(true);
  b.SetParent(&root, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
  world.Destroy(b);
  Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  world.Destroy(*a.GetComponent<Probe>());
  Step();
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace probe
