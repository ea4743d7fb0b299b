/*
 * Clones a small template with world.Clone and checks which values and references the copy gets,
 * when its lifecycle calls arrive, and what becomes of a component whose type is not registered.
 * Make builds the template and throws away the calls recorded during setup, so the calls read
 * straight after cloning belong to the copy. Once a frame has run, the original's calls appear
 * beside the copy's under the same names.
 */
#include <gtest/gtest.h>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using Strings = std::vector<std::string>;
using CloneTest = ProbeTest;

// Template: Root(Probe) -> Child(Probe); Root's probe refers to Child, to its own peer, to an
// object outside and to a shared asset.
struct Fixture {
  engine::SceneObject* root;
  engine::SceneObject* child;
  engine::SceneObject* outside;
  std::shared_ptr<TestAsset> asset;
};

class CloneTestWithTemplate : public CloneTest {
 protected:
  Fixture Make(bool active) {
    Fixture f;
    f.outside = &world.CreateObject("Outside");
    f.root = &world.CreateObject("Root");
    // Set before the components are added: on an inactive object they are not created yet, so the
    // template itself stays uncreated when `active` is false.
    f.root->SetActive(active);
    f.child = &world.CreateObject("Child", f.root);
    f.root->SetLocalPosition({1, 2, 3});
    f.root->SetLayer(4);
    f.child->SetLocalScale({2, 2, 2});
    f.asset = std::make_shared<TestAsset>("shared");
    auto& rootProbe = f.root->AddComponent<Probe>();
    auto& childProbe = f.child->AddComponent<Probe>();
    rootProbe.value = 7;
    rootProbe.text = "hello";
    rootProbe.mood = Mood::Busy;
    rootProbe.target = f.child;
    rootProbe.peer = &childProbe;
    rootProbe.asset = f.asset;
    rootProbe.numbers = {1, 2};
    // One record points outside the template and one inside, so both the kept and the remapped
    // case are tested within a list of records.
    rootProbe.entries = {Entry{3, "three", f.outside}, Entry{4, "four", f.child}};
    // A value other than 0, so that a copied counter would show up in the clone.
    rootProbe.ticks = 99;
    childProbe.target = f.outside;
    // Drops the create calls that an active template has just recorded; left in, they would be
    // taken for the clone's.
    TakeCalls();
    return f;
  }
};

TEST_F(CloneTestWithTemplate, CopiesPlacementFieldsAndRemapsInsideReferences) {
  Fixture f = Make(true);
  auto& parent = world.CreateObject("Parent");
  // The offset tells local from world placement: the copy keeps its local x of 1 and so lands at
  // world x 101. Keeping the world position instead would give a local x of -99.
  parent.SetLocalPosition({100, 0, 0});
  engine::SceneObject& copy = world.Clone(*f.root, &parent);

  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.LocalPosition(), glm::vec3(1, 2, 3)) << "local placement is kept";
  EXPECT_EQ(copy.WorldPosition(), glm::vec3(101, 2, 3));
  EXPECT_EQ(copy.Layer(), 4);
  engine::SceneObject* copyChild = copy.Find("Child");
  ASSERT_NE(copyChild, nullptr);
  EXPECT_EQ(copyChild->LocalScale(), glm::vec3(2.0f));

  auto* probe = copy.GetComponent<Probe>();
  auto* childProbe = copyChild->GetComponent<Probe>();
  EXPECT_EQ(probe->value, 7);
  EXPECT_EQ(probe->text, "hello");
  EXPECT_EQ(probe->mood, Mood::Busy);
  EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(probe->target.Get(), copyChild) << "inside reference remapped";
  EXPECT_EQ(probe->peer.Get(), childProbe) << "inside component reference remapped";
  EXPECT_EQ(childProbe->target.Get(), f.outside) << "outside reference kept";
  EXPECT_EQ(probe->asset, f.asset) << "assets stay shared";
  ASSERT_EQ(probe->entries.size(), 2u);
  EXPECT_EQ(probe->entries[0].where.Get(), f.outside);
  EXPECT_EQ(probe->entries[1].where.Get(), copyChild) << "records remap too";
  EXPECT_EQ(probe->ticks, 0) << "runtime state is not copied";
}

TEST_F(CloneTestWithTemplate, ActiveCloneIsCreatedDuringCloningWithItsFieldsSet) {
  Fixture f = Make(true);
  engine::SceneObject& copy = world.Clone(*f.root);
  // Creation happens inside Clone, before any Step, with the parent ahead of the child.
  EXPECT_EQ(TakeCalls(), (Strings{"Root:create", "Child:create"}));
  // The probe noted its value during its create call. Seeing 7 there proves that fields are copied
  // first, so creation code can rely on them.
  EXPECT_EQ(copy.GetComponent<Probe>()->valueAtCreate, 7);
  Step();
  const Strings calls = TakeCalls();
  // Counted rather than compared as a list, because both trees use the same names. The original
  // starts only now too, since no frame ran while the template was built.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Root:start"), 2) << "original and copy";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Child:tick"), 2);
}

TEST_F(CloneTestWithTemplate, InactiveCloneIsCreatedAtFirstActivation) {
  Fixture f = Make(false);
  engine::SceneObject& copy = world.Clone(*f.root);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_TRUE(TakeCalls().empty());
  // The copy took over the inactive flag, so this first activation creates the whole copied tree,
  // child included.
  copy.SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"Root:create", "Child:create"}));
}

TEST_F(CloneTestWithTemplate, CloneUnderAnInactiveParentWaitsForIt) {
  Fixture f = Make(true);
  auto& parent = world.CreateObject("Hidden");
  parent.SetActive(false);
  engine::SceneObject& copy = world.Clone(*f.root, &parent);
  // ActiveSelf is the object's own flag and is copied as true; the hidden parent alone holds
  // creation back until it is activated.
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_TRUE(TakeCalls().empty());
  parent.SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"Root:create", "Child:create"}));
}

TEST_F(CloneTest, UnregisteredComponentIsLeftOutWithALogLine) {
  struct Unregistered : engine::Component {};
  auto& original = world.CreateObject("Original");
  // The type is never given to the registry, so Clone skips it; the object itself is still copied,
  // just without components.
  original.AddComponent<Unregistered>();
  engine::SceneObject& copy = world.Clone(original);
  EXPECT_TRUE(copy.Components().empty());
  EXPECT_TRUE(log.Contains({"Clone:", "not a registered component type"}));
}

}  // namespace
}  // namespace probe
