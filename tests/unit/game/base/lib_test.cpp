/*
 * Exercises the static helpers of Lib: cloning scene objects, removing children, setting layers,
 * and turning text into numbers or pieces. The cloning tests build a template in the fixture's
 * world, clone it through one of the AddObject forms, and read placement, parent and active flag
 * from the result. Marker counts its creation callbacks, so a test can tell whether a clone has
 * come to life. The text tests need no world and run tables of input against expected output.
 */
#include "game/base/lib.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/anchored_position.h"
#include "tests/support/world_fixture.h"

namespace {

class Marker : public engine::Component {
 public:
  int created = 0;
  void OnCreate() override { ++created; }
};

class AnchoredMarker : public engine::Component, public engine::IAnchoredPosition {
 public:
  // Starts away from zero so that both a reset and an untouched value can be told apart.
  glm::vec3 anchored{5.0f};
  void SetAnchoredPosition3D(const glm::vec3& position) override { anchored = position; }
};

class LibTest : public test::WorldTest {
 protected:
  LibTest() {
    world.Registry().Register<Marker>("Marker");
    world.Registry().Register<AnchoredMarker>("AnchoredMarker");
  }
  // Position, rotation and scale all differ from the defaults, so a clone that merely copied them
  // would fail the reset checks.
  engine::SceneObject& Template(bool active) {
    auto& t = world.CreateObject("Template");
    t.SetLocalPosition({3, 4, 5});
    t.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
    t.SetLocalScale({2, 2, 2});
    t.AddComponent<Marker>();
    t.SetActive(active);
    return t;
  }
};

TEST_F(LibTest, CloneGetsAResetLocalPlacementUnderAnyParent) {
  auto& parent = world.CreateObject("Parent");
  // The parent's own placement separates local from world values: keeping the template's world
  // scale of 2 under a scale of 0.5 would need a local scale of 4, not 1.
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalScale({0.5f, 0.5f, 0.5f});
  auto& t = Template(true);
  Marker* clone = Lib::AddObject<Marker>(t.GetComponent<Marker>(), &parent);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Owner().Parent(), &parent);
  EXPECT_EQ(clone->Owner().LocalPosition(), glm::vec3(0.0f));
  // glm takes w first here, so this is the identity rotation.
  EXPECT_EQ(clone->Owner().LocalRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(clone->Owner().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(clone->created, 1) << "creation ran during cloning of an active template";
}

TEST_F(LibTest, ActivationFlagOnlyEverActivates) {
  struct Case {
    bool templateActive;
    bool activate;
    bool cloneActive;
  };
  // The expected flag is the template's flag or-ed with the argument: passing false leaves an
  // active template's clone active.
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                        Case{true, true, true}}) {
    auto& t = Template(c.templateActive);
    Marker* clone = Lib::AddObject<Marker>(&t, nullptr, c.activate);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Owner().ActiveSelf(), c.cloneActive)
        << "template active " << c.templateActive << ", activate " << c.activate;
    // An inactive clone has not had its creation callback run, so the count follows the active
    // flag.
    EXPECT_EQ(clone->created, c.cloneActive ? 1 : 0);
  }
}

TEST_F(LibTest, NullParentPutsTheCloneAtTheTopLevel) {
  auto& t = Template(true);
  engine::SceneObject* clone = Lib::AddObject(&t, nullptr);
  EXPECT_EQ(clone->Parent(), nullptr);
  // The two roots are the template and its clone.
  EXPECT_EQ(world.Roots().size(), 2u);
}

TEST_F(LibTest, SceneObjectFormResetsAnchoredPositionAndKeepsTheActiveFlag) {
  auto& t = world.CreateObject("Panel");
  t.AddComponent<AnchoredMarker>();
  t.SetActive(false);
  engine::SceneObject* clone = Lib::AddObject(&t, nullptr);
  EXPECT_EQ(clone->GetComponent<AnchoredMarker>()->anchored, glm::vec3(0.0f));
  EXPECT_FALSE(clone->ActiveSelf());
  AnchoredMarker* viaComponent =
      Lib::AddObject<AnchoredMarker>(t.GetComponent<AnchoredMarker>(), nullptr);
  EXPECT_EQ(viaComponent->anchored, glm::vec3(5.0f)) << "the component forms leave it alone";
}

TEST_F(LibTest, NullTemplateComponentClonesAFreshObject) {
  // The cast selects the component form; the same null passed as a scene object throws instead.
  Marker* clone = Lib::AddObject<Marker>(static_cast<Marker*>(nullptr), nullptr);
  ASSERT_NE(clone, nullptr);
  // No template was made here, so the two roots are the fresh object and the clone taken from it.
  EXPECT_EQ(world.Roots().size(), 2u) << "the fresh object stays in the scene";
}

TEST_F(LibTest, NullObjectOrRootIsAnErrorOfTheCall) {
  EXPECT_THROW(Lib::AddObject(nullptr, nullptr), std::invalid_argument);
  EXPECT_THROW(Lib::AddObject<Marker>(static_cast<engine::SceneObject*>(nullptr), nullptr, true),
               std::invalid_argument);
  EXPECT_THROW(Lib::RemoveObjects(nullptr), std::invalid_argument);
  // A refused call must leave nothing behind in the world.
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(LibTest, RemoveObjectsDeactivatesAtOnceAndDestroysAtTheEndOfTheFrame) {
  auto& root = world.CreateObject("Root");
  Lib::RemoveObjects(&root);  // no children: nothing
  auto& a = world.CreateObject("A", &root);
  world.CreateObject("Grandchild", &a);
  world.CreateObject("B", &root);
  Lib::RemoveObjects(&root);
  // Both children are still attached until the frame ends; Grandchild hangs under A and is not
  // counted.
  ASSERT_EQ(root.ChildCount(), 2u);
  for (engine::SceneObject* child : root.Children()) {
    EXPECT_FALSE(child->ActiveSelf());
  }
  world.CreateObject("New", &root);  // may add in the same frame
  Step();
  // Removal covers the children present at the call, so one added afterwards survives the step.
  ASSERT_EQ(root.ChildCount(), 1u);
  EXPECT_EQ(root.Child(0)->Name(), "New");
}

TEST_F(LibTest, SetLayerReachesInactiveDescendantsOnlyWhenAsked) {
  auto& root = world.CreateObject("Root");
  auto& child = world.CreateObject("Child", &root);
  child.SetActive(false);
  auto& grandchild = world.CreateObject("Grandchild", &child);
  Lib::SetLayer(&root, 5, false);
  EXPECT_EQ(root.Layer(), 5);
  // Without the flag an inactive child keeps its layer of 0.
  EXPECT_EQ(child.Layer(), 0);
  Lib::SetLayer(&root, 7, true);
  EXPECT_EQ(grandchild.Layer(), 7);
}

TEST(LibConvertToInt, ParsesDecimalIntegersAndSwallowsEveryFailure) {
  struct Case {
    const char* text;
    int expected;
  };
  // Surrounding whitespace and one sign are accepted. Overflow gives 0 rather than the nearest
  // limit: 2147483647 parses, 2147483648 does not. A caller therefore cannot tell a failure from a
  // real zero.
  for (const Case& c :
       {Case{" 42 ", 42}, Case{"-7", -7}, Case{"+8", 8}, Case{"\t12\n", 12},
        Case{"2147483647", INT_MAX}, Case{"-2147483648", INT_MIN}, Case{"", 0}, Case{"   ", 0},
        Case{"4.2", 0}, Case{"abc", 0}, Case{"2147483648", 0}, Case{"99999999999999999999", 0},
        Case{"4 2", 0}, Case{"--1", 0}, Case{"-", 0}, Case{"0x10", 0}}) {
    EXPECT_EQ(Lib::ConvertToInt(c.text), c.expected) << "'" << c.text << "'";
  }
  EXPECT_EQ(Lib::ConvertToInt(nullptr), 0);
  EXPECT_EQ(Lib::ConvertToInt(static_cast<const std::string*>(nullptr)), 0);
}

TEST(LibParseStr, SplitsKeepingEmptyPieces) {
  using Pieces = std::vector<std::string>;
  struct Case {
    const char* data;
    const char* split;
    Pieces expected;
  };
  // Text with n separators gives n + 1 pieces, so "a--b--" ends in an empty one. An empty
  // separator returns the text whole.
  for (const Case& c :
       {Case{"a,b,c", ",", {"a", "b", "c"}}, Case{"a,,b", ",", {"a", "", "b"}},
        Case{",a,", ",", {"", "a", ""}}, Case{"", ",", {""}}, Case{"a--b--", "--", {"a", "b", ""}},
        Case{"a,b", "", {"a,b"}}, Case{"abc", ";", {"abc"}}}) {
    EXPECT_EQ(Lib::ParseStr(c.data, c.split), c.expected) << c.data << " / " << c.split;
  }
  // Null text acts like empty text and a null separator like an empty one.
  EXPECT_EQ(Lib::ParseStr(nullptr, ","), Pieces{""});
  const std::string data = "x;y";
  EXPECT_EQ(Lib::ParseStr(&data, nullptr), Pieces{"x;y"});
}

}  // namespace
