/*
 * Reaches components by name rather than by C++ type: SendMessage and InvokeOperation call
 * operations, SetFieldFromJson writes a field, and DumpWorld turns the whole world into JSON.
 * Failures are reported through the log and the return value instead of an exception.
 */
#include "engine/core/message.h"

#include <gtest/gtest.h>

#include "engine/core/inspector.h"
#include "tests/unit/engine/core/probe.h"

namespace probe {
namespace {

using MessageTest = ProbeTest;

TEST_F(MessageTest, ReachesEveryComponentThatHasTheOperation) {
  auto& a = world.CreateObject("A");
  auto& first = a.AddComponent<Probe>();
  a.AddComponent<Silent>();
  auto& second = a.AddComponent<Probe>();
  // The result counts the components that have the operation: both Probes, but not Silent.
  EXPECT_EQ(engine::SendMessage(a, "SetValue", 3), 2);
  EXPECT_EQ(first.received, (std::vector<std::string>{"SetValue 3"}));
  EXPECT_EQ(second.received, (std::vector<std::string>{"SetValue 3"}));
}

TEST_F(MessageTest, NoReceiverIsNoError) {
  auto& a = world.CreateObject("A");
  a.AddComponent<Silent>();
  EXPECT_EQ(engine::SendMessage(a, "SetData", std::string("x")), 0);
  EXPECT_EQ(engine::SendMessage(world.CreateObject("Empty"), "SetData"), 0);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(MessageTest, FailingOrMistypedOperationIsLoggedAndOthersStillGetIt) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  engine::SendMessage(a, "Fail");
  EXPECT_TRUE(log.Contains({"Exception in operation 'Fail' of Probe on 'A'", "probe failure"}));
  // The operation takes an integer, so this text is refused before the method runs; `received`
  // ends up without an entry for it.
  engine::SendMessage(a, "SetValue", std::string("seven"));
  EXPECT_TRUE(log.Contains({"operation 'SetValue'", "expected an integer"}));
  // Text that reads as an integer is converted, so "8" arrives as 8.
  EXPECT_TRUE(engine::InvokeOperation(probe, "SetValue", std::string("8")));
  // Asking one component for an operation it lacks is logged and returns false, whereas
  // SendMessage passes over such a component silently.
  EXPECT_FALSE(engine::InvokeOperation(probe, "Nope"));
  EXPECT_TRUE(log.Contains("has no operation 'Nope'"));
  EXPECT_EQ(probe.received, (std::vector<std::string>{"SetValue 8"}));
}

TEST_F(MessageTest, InspectorDumpShowsObjectsFieldsAndStatics) {
  auto& root = world.CreateObject("Root");
  auto& child = world.CreateObject("Child", &root);
  child.SetActive(false);
  auto& probe = root.AddComponent<Probe>();
  probe.target = &child;
  // The Step below adds one tick before the dump, so the field shows 5.
  probe.ticks = 4;
  world.Inspector().AddStatic("Game.gameID", [] { return 12; });
  Step();
  nlohmann::json dump = engine::DumpWorld(world);
  EXPECT_EQ(dump["frame"], 1);
  EXPECT_EQ(dump["statics"]["Game.gameID"], 12);
  ASSERT_EQ(dump["objects"].size(), 2u);
  // A parent is listed before its child, so index 0 is Root and index 1 is Child; inactive objects
  // are listed too.
  EXPECT_EQ(dump["objects"][1]["path"], "Root/Child");
  EXPECT_EQ(dump["objects"][1]["activeInHierarchy"], false);
  const auto& fields = dump["objects"][0]["components"][0]["fields"];
  EXPECT_EQ(dump["objects"][0]["components"][0]["type"], "Probe");
  EXPECT_EQ(fields["target"], "Root/Child");
  // A reference that was never set becomes JSON null, while a set one is shown as its object's
  // path.
  EXPECT_EQ(fields["peer"], nullptr);
  EXPECT_EQ(fields["ticks"], 5) << "runtime fields are shown";
}

TEST_F(MessageTest, FieldOverrideByName) {
  auto& a = world.CreateObject("A");
  auto& probe = a.AddComponent<Probe>();
  EXPECT_TRUE(engine::SetFieldFromJson(probe, "value", 9));
  EXPECT_EQ(probe.value, 9);
  // A value of the wrong type and an unknown field name both return false.
  EXPECT_FALSE(engine::SetFieldFromJson(probe, "value", "nine"));
  EXPECT_FALSE(engine::SetFieldFromJson(probe, "missing", 1));
  EXPECT_TRUE(log.Contains({"Cannot set Probe.missing on 'A'"}));
}

}  // namespace
}  // namespace probe
