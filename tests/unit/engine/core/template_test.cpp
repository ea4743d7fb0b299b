/*
 * Checks how JSON files become templates, instances and scenes. A test writes files into a scratch
 * directory that serves as the store's root, loads them by store path without the extension, and
 * compares the objects or the log lines that result. Bad input is the larger part: a fault in one
 * field is logged and the rest still loads, while a malformed file gives null. The last tests
 * switch scenes, including when a component asks for the switch itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/template.h"
#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

class TemplateTest : public ProbeTest {
 protected:
  TemplateTest() {
    // Every store path in these tests is relative to this directory, so files have to be written
    // below it to be found.
    world.Store().SetRoot(ScratchDir());
    // A file that reads "broken" fails to load, as a corrupt picture does.
    world.Store().RegisterLoader<TestAsset>(
        {".txt"}, [](const engine::LoadRequest& request) -> std::shared_ptr<TestAsset> {
          std::string content;
          // Reads the first word only. An empty file leaves `content` empty and therefore loads,
          // which is why the tests can write pictures with no text.
          std::ifstream(request.file) >> content;
          if (content == "broken") {
            engine::LogError("TestAsset " + request.storePath + ": broken");
            // Null is how a loader reports failure; the caller adds its own line about where the
            // asset was wanted.
            return nullptr;
          }
          return std::make_shared<TestAsset>(request.storePath);
        });
  }
  void Write(const std::string& path, const std::string& text) {
    auto file = ScratchDir() / path;
    // Paths such as "Boards/Board.json" need their folder first. Writing the same path again
    // replaces the old content.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

// The root's Probe points at "Cells/A", which stands further down in the text, so its references
// can be resolved only once the children exist. An empty path, as in "where", names the template's
// own root. Cells is inactive and A's component is disabled, so the lookups also have to work on
// objects that are switched off.
constexpr const char* kBoard = R"({
  // comments are allowed
  "name": "Board", "layer": 3, "position": [1, 2, 3], "scale": [2, 2, 2],
  "components": [{"type": "Probe", "fields": {
      "value": 5, "speed": 1.5, "text": "hi", "mood": 3, "offset": [1, 0, -1],
      "target": "Cells/A", "peer": {"path": "Cells/A", "component": "Probe"},
      "asset": "pictures/cat", "numbers": [4, 5],
      "entries": [{"id": 1, "label": "one", "where": ""}]}}],
  "children": [
    {"name": "Cells", "active": false, "rotation": [0, 0, 90],
     "children": [{"name": "A", "components": [{"type": "Probe", "enabled": false}]}]}
  ]
})";

TEST_F(TemplateTest, LoadsObjectsComponentsAndReferences) {
  Write("Boards/Board.json", kBoard);
  Write("pictures/cat.txt", "");
  auto board = world.Store().Load<engine::Template>("Boards/Board");
  ASSERT_TRUE(board) << log.Text();
  EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
  // The same pointer comes back, so a second load does not build a second template.
  EXPECT_EQ(world.Store().Load<engine::Template>("Boards/Board"), board) << "cached, shared";

  // From here on the test looks at the instance, never at the template it was made from.
  engine::SceneObject& copy = board->Instantiate(world);
  EXPECT_EQ(copy.Name(), "Board");
  EXPECT_EQ(copy.Layer(), 3);
  EXPECT_EQ(copy.LocalPosition(), glm::vec3(1, 2, 3));
  engine::SceneObject* cells = copy.Find("Cells");
  ASSERT_NE(cells, nullptr);
  // `Find` reaches children that are inactive.
  EXPECT_FALSE(cells->ActiveSelf());
  // The file gives angles in degrees, while the object keeps a rotation that has to be turned back
  // for the comparison.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(cells->LocalRotation()).z), 90.0f, 1e-3);
  engine::SceneObject* a = copy.Find("Cells/A");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->GetComponent<Probe>()->Enabled());

  auto* probe = copy.GetComponent<Probe>();
  EXPECT_EQ(probe->value, 5);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_EQ(probe->text, "hi");
  EXPECT_EQ(probe->mood, Mood::Busy);
  EXPECT_EQ(probe->offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(probe->target.Get(), a) << "template paths are remapped into the instance";
  EXPECT_EQ(probe->peer.Get(), a->GetComponent<Probe>());
  ASSERT_TRUE(probe->asset);
  EXPECT_EQ(probe->asset->StorePath(), "pictures/cat");
  EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5}));
  ASSERT_EQ(probe->entries.size(), 1u);
  // The empty path leads to the instance's root and not to the template's.
  EXPECT_EQ(probe->entries[0].where.Get(), &copy);
  // The default is -1, so 5 shows both that creation ran and that the field had been filled by
  // then.
  EXPECT_EQ(probe->valueAtCreate, 5);
}

TEST_F(TemplateTest, ComponentReferenceIntoAnotherTemplate) {
  Write("Boards/Board.json", R"({"name": "Board", "components": [{"type": "Probe"}]})");
  Write("catalogue.json", R"({"name": "Content", "components": [{"type": "Probe", "fields": {
      "peer": {"template": "Boards/Board", "path": "", "component": "Probe"}}}]})");
  auto catalogue = world.Store().Load<engine::Template>("catalogue");
  ASSERT_TRUE(catalogue) << log.Text();
  auto board = world.Store().Load<engine::Template>("Boards/Board");
  engine::SceneObject& content = catalogue->Instantiate(world);
  // A reference that names another template leads to the component inside that template itself. It
  // is not remapped into an instance, unlike the references within one template above. The
  // comparison works because both loads of "Boards/Board" share one template.
  EXPECT_EQ(content.GetComponent<Probe>()->peer.Get(), board->Root()->GetComponent<Probe>());
}

// A template whose objects are nested `depth` levels deep.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += R"({"name": "N", "children": [)";
  }
  text += "{}";
  for (int i = 0; i < depth; ++i) {
    text += "]}";
  }
  return text;
}

TEST_F(TemplateTest, BadInputIsLoggedClearlyAndNeverCrashes) {
  // `file` and `text` are what gets written and `load` is what is asked for; the two differ where
  // the path itself is at fault. `loads` tells whether a template still comes back.
  struct Case {
    const char* file;
    std::string text;
    const char* load;
    bool loads;
    // Fragments that must all stand in one and the same error line.
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"broken.json",
       "{\"name\": \"A\",\n  \"layer\": 3,,\n}",
       "broken",
       false,
       {"Malformed JSON", "broken.json", "line 2, column 14"}},
      {"list.json", "[1, 2]", "list", false, {"list", "must be a JSON object"}},
      {"unknown.json",
       R"({"name": "A", "components": [{"type": "Nope"}]})",
       "unknown",
       true,
       {"unknown component type 'Nope'", "object 'A'"}},
      {"field.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"value": "x"}}]})",
       "field",
       true,
       {"field 'value'", "expected a number"}},
      {"nofield.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"nope": 1}}]})",
       "nofield",
       true,
       {"unknown editor field 'nope'"}},
      {"runtime.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"ticks": 1}}]})",
       "runtime",
       true,
       {"unknown editor field 'ticks'"}},
      {"badref.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "B/C"}}]})",
       "badref",
       true,
       {"field 'target'", "no object at path 'B/C'"}},
      {"badpos.json",
       R"({"name": "A", "position": [1, 2]})",
       "badpos",
       true,
       {"\"position\"", "[x, y, z]"}},
      {"noasset.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"asset": "../x"}}]})",
       "noasset",
       true,
       {"refused path '../x'"}},
      {"scene.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": ""}}]}]})",
       "scene",
       true,
       {"field 'target'", "no object at path ''"}},
      // Numbers that do not fit their field are refused, never wrapped, cut or clamped.
      {"big.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"value": 4294967297}}]})",
       "big",
       true,
       {"object 'A'", "field 'value'", "4294967297 does not fit a 32-bit integer"}},
      {"huge.json",
       R"({"name": "A", "layer": 1e300})",
       "huge",
       true,
       {"object 'A'", "\"layer\"", "does not fit a 32-bit integer"}},
      {"half.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"value": 1.5}}]})",
       "half",
       true,
       {"field 'value'", "1.5 does not fit a 32-bit integer"}},
      {"far.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"offset": [1e39, 0, 0]}}]})",
       "far",
       true,
       {"field 'offset'", "does not fit a 32-bit float"}},
      {"overflow.json",
       "{\"name\": \"A\",\n \"layer\": 1e999}",
       "overflow",
       false,
       {"Malformed JSON", "overflow.json", "line 2, column 11", "1e999"}},
      {"deep.json", Nested(20000), "deep", true, {"nested deeper than 128 levels"}},
      {"mood.json",
       R"({"name": "A", "components": [{"type": "Probe", "fields": {"mood": 12345}}]})",
       "mood",
       true,
       {"field 'mood'", "12345 is not one of this field's values (0, 3)"}},
      {"x.json", "{}", "../x", false, {"refused path '../x'", "'..' is not allowed"}},
      {"x.json", "{}", "/etc/passwd", false, {"absolute paths are not allowed"}},
      {"x.json", "{}", "a\\b", false, {"backslashes"}},
      {"x.json", "{}", "a//b", false, {"empty path segments"}},
      {"x.json", "{}", "missing", false, {"no asset 'missing'", "tried .json"}},
  };
  for (const Case& c : cases) {
    // Without this, a line from an earlier case could satisfy the present one.
    log.Clear();
    Write(c.file, c.text);
    auto loaded = world.Store().Load<engine::Template>(c.load);
    EXPECT_EQ(static_cast<bool>(loaded), c.loads) << c.load << "\n" << log.Text();
    // These views point into the case's own strings, which live as long as `cases`.
    std::vector<std::string_view> fragments(c.logged.begin(), c.logged.end());
    bool found = false;
    for (const auto& line : log.Lines()) {
      bool all = true;
      for (std::string_view fragment : fragments) {
        // Fragments spread over several lines do not count: a message has to name the place and
        // the problem together.
        all = all && line.text.find(fragment) != std::string::npos;
      }
      // The line must also be logged as an error; the same words at another level are not enough.
      found = found || (all && line.level == engine::LogLevel::Error);
    }
    EXPECT_TRUE(found) << c.load << ": got\n" << log.Text();
  }
}

// A link out of the assets root is refused, and the refusal says so.
TEST_F(TemplateTest, ALinkOutOfTheRootIsRefusedAsSuch) {
  // Lies beside the scratch directory, not in it, and carries its name so that different scratch
  // directories get different files.
  const auto outside =
      ScratchDir().parent_path() / (ScratchDir().filename().string() + "_out.json");
  std::ofstream(outside) << R"({"name": "Outside"})";
  std::filesystem::create_directories(ScratchDir() / "scenes");
  // "scenes/main" is relative and has no "..", so the path's text gives no reason to refuse it.
  // Only following the link shows where it leads.
  std::filesystem::create_symlink(outside, ScratchDir() / "scenes" / "main.json");
  EXPECT_EQ(world.Store().Load<engine::Template>("scenes/main"), nullptr);
  EXPECT_TRUE(log.Contains("leads outside the assets root")) << log.Text();
  // The file is not inside the scratch directory, so the test removes it itself.
  std::filesystem::remove(outside);
}

// Something that asks for a broken asset every frame gets one log line, not one a frame; an
// asset added under the path later is found.
// One asset of a list that cannot be loaded is left out with a line naming it; the list keeps
// the others in order. Values of the wrong kind still refuse the whole field.
TEST_F(TemplateTest, AnAssetListDropsOnlyTheAssetsThatFailToLoad) {
  Write("pictures/cat.txt", "");
  Write("pictures/bad.txt", "broken");
  Write("pictures/dog.txt", "");
  // Two kinds of failure in one list: "bad" has a file whose loader returns null, and "missing"
  // has no file at all.
  Write("Boards/List.json", R"({"name": "List", "components": [{"type": "Probe", "fields": {
      "assets": ["pictures/cat", "pictures/bad", "pictures/missing", "pictures/dog"]}}]})");
  auto list = world.Store().Load<engine::Template>("Boards/List");
  ASSERT_TRUE(list) << log.Text();
  auto* probe = list->Instantiate(world).GetComponent<Probe>();
  // The list closes up: dog was element 3 in the file and is element 1 here. The log lines below
  // count positions as in the file, from 0.
  ASSERT_EQ(probe->assets.size(), 2u) << log.Text();
  EXPECT_EQ(probe->assets[0]->StorePath(), "pictures/cat");
  EXPECT_EQ(probe->assets[1]->StorePath(), "pictures/dog");
  // The loader's own line comes as well as the one that names the template and the element.
  EXPECT_TRUE(log.Contains("TestAsset pictures/bad: broken")) << log.Text();
  EXPECT_TRUE(log.Contains({"Boards/List (",
                            "List.json): list element 1: asset 'pictures/bad' could not be "
                            "loaded; left out, the other elements are kept"}))
      << log.Text();
  EXPECT_TRUE(log.Contains("list element 2: asset 'pictures/missing' could not be loaded"))
      << log.Text();

  Write("Boards/Typed.json", R"({"name": "Typed", "components": [{"type": "Probe", "fields": {
      "assets": ["pictures/cat", 7]}}]})");
  auto typed = world.Store().Load<engine::Template>("Boards/Typed");
  ASSERT_TRUE(typed);
  // The number 7 is no path, so the whole field is dropped, the valid "pictures/cat" included. The
  // template itself still loads.
  EXPECT_TRUE(typed->Instantiate(world).GetComponent<Probe>()->assets.empty());
  EXPECT_TRUE(log.Contains("element 1: expected an asset path")) << log.Text();
}

TEST_F(TemplateTest, AFailedLoadIsLoggedOnce) {
  Write("broken.json", "{,}");
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(world.Store().Load<engine::Template>("broken"), nullptr);
    EXPECT_EQ(world.Store().Load<engine::Template>("missing"), nullptr);
  }
  // Six failed loads leave two lines, one for each path: neither the malformed file nor the absent
  // one is reported again.
  EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
  // Adding an asset overrides the remembered failure, so a path that failed before can still
  // succeed later.
  world.Store().Add<TestAsset>("missing", std::make_shared<TestAsset>("missing"));
  EXPECT_NE(world.Store().Load<TestAsset>("missing"), nullptr);
}

TEST_F(TemplateTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  Write("scenes/one.json", R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Probe"}]},
      {"name": "UI", "components": [{"type": "Probe", "fields": {"target": "Keeper"}}]}]})");
  Write("scenes/two.json", R"({"objects": [{"name": "Other"}]})");
  ASSERT_TRUE(world.LoadScene("scenes/one"));
  // Outside a frame the load is done when the call returns, so the objects are there without a
  // `Step()`.
  ASSERT_EQ(world.Roots().size(), 2u);
  engine::SceneObject* ui = world.Find("UI");
  EXPECT_EQ(ui->GetComponent<Probe>()->target.Get(), world.Find("Keeper"))
      << "references across top-level objects of a scene";
  // The mark is set on the live object after loading; the scene file says nothing about it.
  world.DontDestroyOnLoad(*world.Find("Keeper"));
  Step();
  // Drops the calls of the first scene's start, so that the list read after the switch holds the
  // switch alone.
  TakeCalls();

  ASSERT_TRUE(world.LoadScene("scenes/two"));
  std::vector<std::string> names;
  for (auto* root : world.Roots()) {
    names.push_back(root->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Keeper", "Other"}));
  // UI is the only object destroyed. Keeper is neither destroyed nor created again.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"UI:destroy"}));
  // A scene that cannot be loaded is reported by the return value.
  EXPECT_FALSE(world.LoadScene("scenes/none"));
}

TEST_F(TemplateTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
  Write("scenes/next.json", R"({"objects": [{"name": "Next"}]})");
  struct Loader : engine::Component {
    // The request comes from a component of the scene that is to be replaced. Switching at once
    // would destroy that component while its own `Tick` is still running.
    void Tick() override { GetWorld().LoadScene("scenes/next"); }
  };
  world.Registry().Register<Loader>("Loader");
  world.CreateObject("Old").AddComponent<Loader>();
  Step();
  // One `Step()` covers both the request and the switch: Old is gone and Next is in place when it
  // returns.
  ASSERT_EQ(world.Roots().size(), 1u);
  EXPECT_EQ(world.Roots()[0]->Name(), "Next");
}

TEST_F(TemplateTest, SceneAskingForAnotherSceneWhileLoadingGetsItAfterTheSwitch) {
  Write("scenes/intro.json",
        R"({"objects": [{"name": "Intro", "components": [{"type": "Forward"}]}]})");
  Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
  struct Forward : engine::Component {
    // Runs while "scenes/intro" is still being put in place, so the second request has to wait
    // until the first switch is finished.
    void OnCreate() override { GetWorld().LoadScene("scenes/menu"); }
  };
  // The scene file names this type, so it has to be registered before the load.
  world.Registry().Register<Forward>("Forward");
  ASSERT_TRUE(world.LoadScene("scenes/intro"));
  // No `Step()` comes in between: the outer `LoadScene` returns with both switches made, and Intro
  // has already given way to Menu.
  ASSERT_EQ(world.Roots().size(), 1u);
  EXPECT_EQ(world.Roots()[0]->Name(), "Menu");
}

}  // namespace
}  // namespace probe
