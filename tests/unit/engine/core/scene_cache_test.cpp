// What the world keeps between frames (each object's activity and scene membership, its world
// matrix, the list of ticked components) must follow every change, whenever it comes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using Strings = std::vector<std::string>;
using SceneCacheTest = ProbeTest;

// Runs a hook in its Tick: a change made while the frame's ticks run.
class Hook : public engine::Component {
 public:
  // The tests set this between frames to plan one change for the next frame.
  std::function<void()> onTick;
  void Tick() override {
    if (onTick) {
      // The hook is emptied before it is called, so it runs in one tick only. The old function
      // lives on as a temporary until its call returns.
      std::exchange(onTick, nullptr)();
    }
  }
};

// Root > Middle > Leaf, and Other beside them, in a world of their own.
struct Chain {
  // Members are built in the order they are declared, so the world has to stand before the
  // references that are filled from it.
  engine::World w;
  engine::SceneObject& root = w.CreateObject("Root");
  engine::SceneObject& middle = w.CreateObject("Middle", &root);
  engine::SceneObject& leaf = w.CreateObject("Leaf", &middle);
  engine::SceneObject& other = w.CreateObject("Other");
};

// A world matrix worked out from scratch, up the chain.
glm::mat4 FreshWorld(const engine::SceneObject& object) {
  // The parent's matrix stands on the left, so the local one applies first. An object without a
  // parent is its own base case. The result uses nothing kept for world matrices, which makes it a
  // fair yardstick for `WorldMatrix()`.
  const glm::mat4 local = object.LocalMatrix();
  return object.Parent() != nullptr ? FreshWorld(*object.Parent()) * local : local;
}

// One change to the hierarchy, and whether the leaf should count as active after it.
struct HierarchyCase {
  const char* name;
  std::function<void(engine::SceneObject& root, engine::SceneObject& middle,
                     engine::SceneObject& leaf, engine::SceneObject& other)>
      change;
  bool leafActive;
};

TEST_F(SceneCacheTest, ActivityFollowsEveryChangeAbove) {
  const std::vector<HierarchyCase> cases = {
      {"root deactivated", [](auto& root, auto&, auto&, auto&) { root.SetActive(false); }, false},
      {"middle deactivated", [](auto&, auto& middle, auto&, auto&) { middle.SetActive(false); },
       false},
      {"moved under an inactive object",
       [](auto&, auto&, auto& leaf, auto& other) {
         // The leaf's own flag stays on in this case; only its new parent is off.
         other.SetActive(false);
         leaf.SetParent(&other);
       },
       false},
      {"moved out of an inactive object to the top",
       [](auto& root, auto&, auto& leaf, auto&) {
         root.SetActive(false);
         // The leaf was inactive only because of the root, so leaving that chain brings it back.
         leaf.SetParent(nullptr);
       },
       true},
      {"an inactive parent moved under an active one",
       [](auto& root, auto& middle, auto&, auto& other) {
         root.SetActive(false);
         // The leaf itself is not touched. Its answer changes because an ancestor two levels below
         // the top was moved, so the change has to reach whole subtrees.
         middle.SetParent(&other);
       },
       true},
      {"deactivated and activated again",
       [](auto& root, auto&, auto&, auto&) {
         root.SetActive(false);
         root.SetActive(true);
       },
       true},
  };
  for (const HierarchyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh chain for each case, so one case's changes do not carry over into the next.
    Chain chain;
    // Asked first, so that a kept answer would be the stale one.
    ASSERT_TRUE(chain.leaf.ActiveInHierarchy());
    ASSERT_TRUE(chain.leaf.InScene());
    c.change(chain.root, chain.middle, chain.leaf, chain.other);
    EXPECT_EQ(chain.leaf.ActiveInHierarchy(), c.leafActive);
    // Activity and membership are separate: an inactive object is still in the scene.
    EXPECT_TRUE(chain.leaf.InScene());
  }
}

TEST_F(SceneCacheTest, TickedComponentsFollowChangesBetweenFrames) {
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  auto& c = world.CreateObject("C");
  a.AddComponent<Probe>();
  auto& probeB = b.AddComponent<Probe>();
  c.AddComponent<Probe>();
  Step(2);
  // Drops the create, start and tick entries of the first frames, so the lists below hold one
  // frame each.
  TakeCalls();

  // Moving C to the front changes the call order. All ticks come before all late ticks, and both
  // follow scene order.
  c.SetSiblingIndex(0);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"C:tick", "A:tick", "B:tick", "C:late", "A:late", "B:late"}));

  probeB.SetEnabled(false);
  world.CreateObject("Empty");  // any change of the scene: what is ticked is looked at again
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"C:tick", "A:tick", "C:late", "A:late"}));

  // Switching the component back on is the only change here, so it has to be noticed by itself.
  probeB.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"C:tick", "A:tick", "B:tick", "C:late", "A:late", "B:late"}));

  // A goes under C before C is switched off, so A falls silent with it and B alone is left.
  a.SetParent(&c);
  c.SetActive(false);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"B:tick", "B:late"}));

  world.CreateObject("D").AddComponent<Probe>();
  // B still gets its tick and late tick in the coming frame, and its destroy call comes after
  // them. D, added in the same gap, is created and started before the ticks.
  world.Destroy(b);
  Step();
  EXPECT_EQ(TakeCalls(),
            (Strings{"D:create", "D:start", "B:tick", "D:tick", "B:late", "D:late", "B:destroy"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"D:tick", "D:late"}));
}

TEST_F(SceneCacheTest, ChangesDuringTheTicksReachTheLateTicks) {
  // First is created first, so its hook runs ahead of the ticks of A and B in the same frame.
  auto& first = world.CreateObject("First");
  auto& hook = first.AddComponent<Hook>();
  auto& a = world.CreateObject("A");
  auto& probeA = a.AddComponent<Probe>();
  auto& b = world.CreateObject("B");
  b.AddComponent<Probe>();
  Step(2);
  TakeCalls();

  // A was due to tick this frame; switched off before its turn, it gets neither call.
  hook.onTick = [&] { a.SetActive(false); };
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"B:tick", "B:late"}));

  // A's object comes back while its component goes off, and B's object goes off: each lacks one of
  // the two conditions, so no call is made.
  hook.onTick = [&] {
    a.SetActive(true);
    probeA.SetEnabled(false);
    b.SetActive(false);
  };
  Step();
  EXPECT_TRUE(TakeCalls().empty());

  // Neither was callable when this frame began, so both miss its ticks. The late ticks are
  // gathered afresh and include them.
  hook.onTick = [&] {
    probeA.SetEnabled(true);
    b.SetActive(true);
  };
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A:late", "B:late"}))
      << "back after the ticks' snapshot: in the same frame's late ticks, in scene order";
}

// A late-only type, to tell the two calls apart.
class LateOnly : public engine::Component {
 public:
  // The empty body is enough: what counts is that the type overrides the call.
  void LateTick() override {}
};

TEST_F(SceneCacheTest, TheRegistryKnowsWhichTypesHaveFrameCalls) {
  world.Registry().Register<LateOnly>("LateOnly");
  struct Expected {
    const char* type;
    bool tick;
    bool lateTick;
  };
  for (const Expected& e : {Expected{"Probe", true, true}, Expected{"Silent", false, false},
                            Expected{"LateOnly", false, true}}) {
    SCOPED_TRACE(e.type);
    const engine::ComponentType* type = world.Registry().Find(std::string_view(e.type));
    ASSERT_NE(type, nullptr);
    // `Silent` overrides neither call and so reports false for both.
    EXPECT_EQ(type->HasTick(), e.tick);
    EXPECT_EQ(type->HasLateTick(), e.lateTick);
  }
}

TEST_F(SceneCacheTest, WorldPlacementFollowsEveryChangeAbove) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject& root, engine::SceneObject& middle,
                       engine::SceneObject& other)>
        change;
    glm::vec3 leafWorld;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](auto& root, auto&, auto&) {
         // Before the change the leaf stands at (1, 2, 0) + (1, 1, 0) = (2, 3, 0); the root's move
         // adds 10 to x.
         root.SetLocalPosition({10, 0, 0});
       },
       {12, 3, 0}},
      {"middle scaled",
       [](auto&, auto& middle, auto&) {
         // Scaling acts on the leaf's offset and not on the middle's own position: (1, 2, 0) + 2 ×
         // (1, 1, 0) = (3, 4, 0).
         middle.SetLocalScale({2, 2, 2});
       },
       {3, 4, 0}},
      {"middle turned",
       [](auto&, auto& middle, auto&) {
         // Half a turn about z flips the leaf's offset to (-1, -1, 0), which gives (0, 1, 0).
         middle.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
       },
       {0, 1, 0}},
      {"middle moved under another object, keeping its local placement",
       [](auto&, auto& middle, auto& other) { middle.SetParent(&other, false); },
       {102, 3, 0}},
      {"middle moved under another object, keeping its world placement",
       [](auto&, auto& middle, auto& other) { middle.SetParent(&other, true); },
       {2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chain chain;
    chain.middle.SetLocalPosition({1, 2, 0});
    chain.leaf.SetLocalPosition({1, 1, 0});
    chain.other.SetLocalPosition({100, 0, 0});
    // Asked first, so that a kept answer would be the stale one.
    ASSERT_EQ(chain.leaf.WorldPosition(), glm::vec3(2, 3, 0));
    // Column 3 of the matrix holds the translation, so the matrix and `WorldPosition()` are
    // checked against the same point.
    ASSERT_EQ(glm::vec3(chain.leaf.WorldMatrix()[3]), glm::vec3(2, 3, 0));
    // The stamps are taken after the leaf's matrix has been asked for, so they belong to the
    // placement before the change.
    const std::uint64_t leafStamp = chain.leaf.WorldStamp();
    const std::uint64_t otherStamp = chain.other.WorldStamp();
    c.change(chain.root, chain.middle, chain.other);
    const glm::vec3 world = chain.leaf.WorldMatrix()[3];
    EXPECT_NEAR(world.x, c.leafWorld.x, 1e-4f);
    EXPECT_NEAR(world.y, c.leafWorld.y, 1e-4f);
    EXPECT_NEAR(world.z, c.leafWorld.z, 1e-4f);
    for (const engine::SceneObject* object :
         {&chain.root, &chain.middle, &chain.leaf, &chain.other}) {
      // Compared exactly, without a tolerance: the kept matrix has to equal the product taken in
      // the same order as in `FreshWorld`.
      EXPECT_EQ(object->WorldMatrix(), FreshWorld(*object)) << object->Name();
    }
    // What is kept from a world matrix (a quad's record) is kept by its stamp: new under the
    // change, the same beside it.
    EXPECT_NE(chain.leaf.WorldStamp(), leafStamp);
    // Holds also in the two cases that move the middle under this object: gaining a child does not
    // alter its own placement. The leaf's stamp, by contrast, changes even where its world
    // position ends up the same.
    EXPECT_EQ(chain.other.WorldStamp(), otherStamp);
  }
}

}  // namespace
}  // namespace probe
