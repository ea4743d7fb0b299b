// Object paths stay unique when siblings share a name (clones of one template).
#include "engine/core/object_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/inspector.h"
#include "engine/core/reflection.h"
#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

// Gives each test a fresh tree. groups[i] and pieces[i] belong together, and until a test moves or
// removes something, groups[i] has rank i + 1 among the siblings named Group.
class ObjectPathTest : public ProbeTest {
 protected:
  // Board/Cells holding Group, Other, Group, Group, each Group with a Piece.
  ObjectPathTest() {
    auto& board = world.CreateObject("Board");
    auto& cells = world.CreateObject("Cells", &board);
    for (const char* name : {"Group", "Other", "Group", "Group"}) {
      auto& group = world.CreateObject(name, &cells);
      if (group.Name() == "Group") {
        groups.push_back(&group);
        pieces.push_back(&world.CreateObject("Piece", &group));
      }
    }
  }
  // These pointers are not updated when an object is destroyed, so an entry must not be used after
  // the Step that removes its object.
  std::vector<engine::SceneObject*> groups;
  std::vector<engine::SceneObject*> pieces;
};

TEST_F(ObjectPathTest, LaterSiblingsOfOneNameCarryTheirRank) {
  EXPECT_EQ(groups[0]->Path(), "Board/Cells/Group");
  EXPECT_EQ(groups[1]->Path(), "Board/Cells/Group#2") << "'Other' between them does not count";
  EXPECT_EQ(groups[2]->Path(), "Board/Cells/Group#3");
  EXPECT_EQ(pieces[2]->Path(), "Board/Cells/Group#3/Piece");
  auto& secondRoot = world.CreateObject("Board");
  EXPECT_EQ(secondRoot.Path(), "Board#2") << "roots are siblings too";

  // Every object's path finds that object and no other.
  std::set<std::string> seen;
  // A std::function, because the lambda has to call itself for the children. `insert` reports
  // false for a path already seen, and Find must lead from the path back to the same object.
  std::function<void(engine::SceneObject&)> check = [&](engine::SceneObject& object) {
    EXPECT_TRUE(seen.insert(object.Path()).second) << object.Path() << " twice";
    EXPECT_EQ(world.Find(object.Path()), &object) << object.Path();
    for (engine::SceneObject* child : object.Children()) {
      check(*child);
    }
  };
  for (engine::SceneObject* root : world.Roots()) {
    check(*root);
  }
  // Find on an object takes a path relative to it, so "Board" is not repeated.
  EXPECT_EQ(world.Find("Board")->Find("Cells/Group#2/Piece"), pieces[1]);
}

TEST_F(ObjectPathTest, ARankFollowsItsObjectWhenSiblingsMove) {
  // Index 3 is the last place among the four children. The order becomes Other, groups[1],
  // groups[2], groups[0], which makes groups[1] the first Group and groups[0] the third.
  groups[0]->SetSiblingIndex(3);
  EXPECT_EQ(groups[1]->Path(), "Board/Cells/Group");
  EXPECT_EQ(groups[0]->Path(), "Board/Cells/Group#3");
  world.Destroy(*groups[1]);
  // Removal happens at the end of the frame. After it groups[2] is first and groups[0] second, so
  // a path kept as text may name another object once siblings change.
  Step();
  EXPECT_EQ(groups[2]->Path(), "Board/Cells/Group");
  EXPECT_EQ(world.Find("Board/Cells/Group#2"), groups[0]);
}

TEST_F(ObjectPathTest, MalformedOrMissingRanksFindNothing) {
  // Each path has one accepted spelling: the first sibling carries no mark, so #1 is refused, and
  // so is the leading zero in #02. Group#4, Other#2 and Board#2 are well formed but ask for more
  // siblings of that name than exist.
  for (const char* path : {"Board/Cells/Group#1", "Board/Cells/Group#", "Board/Cells/Group#02",
                           "Board/Cells/Group#4", "Board/Cells/Group#x", "Board/Cells/Group#-2",
                           "Board/Cells/Group#2#2", "Board/Cells/Other#2", "Board#2"}) {
    EXPECT_EQ(world.Find(path), nullptr) << path;
  }
}

// A reference in the dump names the clone it points at, and reads back to that clone.
TEST_F(ObjectPathTest, ReferencesNameTheRightClone) {
  auto& probe = world.CreateObject("Holder").AddComponent<Probe>();
  probe.target = pieces[1];
  const nlohmann::json dump = engine::DumpWorld(world);
  // Holder is the root created last, so it is the last object in the dump.
  const nlohmann::json& holder = dump["objects"].back();
  ASSERT_EQ(holder["path"], "Holder");
  EXPECT_EQ(holder["components"][0]["fields"]["target"], "Board/Cells/Group#2/Piece");

  ASSERT_TRUE(engine::SetFieldFromJson(probe, "target", "Board/Cells/Group#3/Piece"));
  EXPECT_EQ(probe.target.Get(), pieces[2]);
}

// A '#' in a name would pass for a rank: such a name is logged and cleaned, not kept.
TEST_F(ObjectPathTest, NamesCannotHoldTheSiblingMark) {
  auto& made = world.CreateObject("Group#2", world.Find("Board/Cells"));
  EXPECT_EQ(made.Name(), "Group_2");
  EXPECT_TRUE(log.Contains({"'Group#2'", "reserve", "'Group_2'"}));
  // Had the name been kept, this path would fit both the new object and the second Group.
  EXPECT_EQ(world.Find("Board/Cells/Group#2"), groups[1]) << "still the second group";
  // Renaming follows the same rule as creation: '#' becomes '_'.
  groups[0]->SetName("A#3");
  EXPECT_EQ(groups[0]->Name(), "A_3");
  EXPECT_EQ(world.Find("Board/Cells/A_3"), groups[0]);
}

TEST(PathSegment, ReadsNameAndRank) {
  using Parsed = std::optional<std::pair<std::string_view, int>>;
  // A segment without a mark has rank 1, and PathSegment writes rank 1 without a mark, so reading
  // and writing agree.
  EXPECT_EQ(engine::ParsePathSegment("Group"), (Parsed{{"Group", 1}}));
  EXPECT_EQ(engine::ParsePathSegment("Group#12"), (Parsed{{"Group", 12}}));
  EXPECT_EQ(engine::ParsePathSegment("Two words#2"), (Parsed{{"Two words", 2}}));
  EXPECT_EQ(engine::PathSegment("Group", 1), "Group");
  EXPECT_EQ(engine::PathSegment("Group", 12), "Group#12");
}

}  // namespace
}  // namespace probe
