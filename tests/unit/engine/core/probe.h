/*
 * Supplies the component, the asset type and the fixture that the core tests share. A `Probe` has
 * a field of many kinds for the loader to fill, and writes its lifecycle calls to one process-wide
 * list. `ProbeTest` empties that list and registers the types before a test body runs, and
 * `TakeCalls` hands over what has gathered since the last take.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace probe {

// Every lifecycle call of every Probe, as "objectName:call", in the order they happened.
inline std::vector<std::string>& Calls() {
  // A static inside an inline function is one object for the whole program, so every test file
  // that includes this header sees the same list.
  static std::vector<std::string> calls;
  return calls;
}

class TestAsset : public engine::Asset {
 public:
  using Asset::Asset;
};

enum class Mood { Calm = 0, Busy = 3 };
}  // namespace probe

// A specialisation has to stand in a namespace enclosing `engine`, hence the break in `probe`. It
// also has to come before the first use that would instantiate the template. The values leave a
// gap, 0 and 3, so a number is checked against the list: the template tests expect 12345 to be
// refused with "(0, 3)".
template <>
struct engine::EnumValues<probe::Mood> {
  static constexpr std::array values{probe::Mood::Calm, probe::Mood::Busy};
};

namespace probe {

struct Entry {
  int id = 0;
  std::string label;
  engine::Ref<engine::SceneObject> where;
  // Describing the struct lets `Probe::entries` be read from a list of JSON objects.
  static void Describe(engine::TypeBuilder<Entry>& b) {
    b.Field("id", &Entry::id).Field("label", &Entry::label).Field("where", &Entry::where);
  }
};

class Probe : public engine::Component {
 public:
  int value = 0;
  float speed = 0.0f;
  std::string text;
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> peer;
  std::shared_ptr<TestAsset> asset;
  std::vector<std::shared_ptr<TestAsset>> assets;
  std::vector<int> numbers;
  std::vector<Entry> entries;
  int ticks = 0;  // runtime state: shown, never loaded or cloned
  std::vector<std::string> received;

  int valueAtCreate = -1;  // what OnCreate saw: fields are set before creation calls

  void OnCreate() override {
    // Stays at -1 if creation never ran, which differs from the default `value` of 0.
    valueAtCreate = value;
    Record("create");
  }
  void OnStart() override { Record("start"); }
  void Tick() override {
    ++ticks;
    Record("tick");
  }
  void LateTick() override { Record("late"); }
  void OnDestroy() override { Record("destroy"); }

  void Bump() { received.push_back("Bump"); }
  void SetValue(int v) { received.push_back("SetValue " + std::to_string(v)); }
  void Fail() { throw std::runtime_error("probe failure"); }

  static void Describe(engine::TypeBuilder<Probe>& b) {
    b.Field("value", &Probe::value)
        .Field("speed", &Probe::speed)
        .Field("text", &Probe::text)
        .Field("mood", &Probe::mood)
        .Field("offset", &Probe::offset)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("asset", &Probe::asset)
        .Field("assets", &Probe::assets)
        .Field("numbers", &Probe::numbers)
        .Field("entries", &Probe::entries)
        .RuntimeField("ticks", &Probe::ticks)
        .Operation("Bump", &Probe::Bump)
        .Operation("SetValue", &Probe::SetValue)
        .Operation("Fail", &Probe::Fail);
  }

 private:
  // Gives entries such as "A:tick"; the name is read at the time of the call.
  void Record(const char* call) { Calls().push_back(Owner().Name() + ":" + call); }
};

// A second type that does not answer the probe's operations.
class Silent : public engine::Component {};

class ProbeTest : public test::WorldTest {
 protected:
  ProbeTest() {
    // The list outlives a test, so calls left by the one before are dropped here.
    Calls().clear();
    world.Registry().Register<Probe>("Probe");
    world.Registry().Register<Silent>("Silent");
  }
  static std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = std::move(Calls());
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    Calls().clear();
    return calls;
  }
};

}  // namespace probe
