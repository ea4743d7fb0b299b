/*
 * Drives a button with simulated pointer input and checks which bound operations run, how the
 * graphic is tinted and how the bindings appear in a world dump. The template puts a Receiver and
 * a FadeGroup on the window and the button on its child, so a click on the child reaches
 * operations on the parent. Receiver::calls keeps the order and the arguments for the tests to
 * compare. A click needs both the press and the release on the button.
 */
#include "engine/ui/button.h"

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/inspector.h"
#include "engine/core/reflection.h"
#include "engine/core/template.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

// Records what the bound operations received.
class Receiver : public engine::Component {
 public:
  // Makes the methods callable by name, which is how the JSON bindings refer to them. They cover
  // an int, a string and no argument, plus one that throws.
  static void Describe(engine::TypeBuilder<Receiver>& type) {
    type.Operation("Pick", &Receiver::Pick)
        .Operation("Open", &Receiver::Open)
        .Operation("Close", &Receiver::Close)
        .Operation("Fail", &Receiver::Fail);
  }
  void Pick(int value) { calls.push_back("Pick " + std::to_string(value)); }
  void Open(std::string name) { calls.push_back("Open " + name); }
  void Close() { calls.push_back("Close"); }
  // Adds nothing to calls, so the trace this leaves is the exception's text in the log.
  void Fail() { throw std::runtime_error("broken binding"); }

  std::vector<std::string> calls;
};

class ButtonTest : public test::UiTest {
 protected:
  ButtonTest() {
    // Must come before the template is loaded and instantiated, since the JSON names this
    // component type.
    world.Registry().Register<Receiver>("Receiver");
    // The bindings as a template authors them, with the receiver in the same template.
    const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Window",
      "components": [
        {"type": "LayoutRect", "fields": {"sizeDelta": [800, 600]}},
        {"type": "FadeGroup"},
        {"type": "Receiver"}
      ],
      "children": [{
        "name": "Play",
        "components": [
          {"type": "LayoutRect", "fields": {"sizeDelta": [200, 80]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"bindings": [
            {"target": "", "component": "Receiver", "operation": "Pick", "argument": 3},
            {"target": "", "component": "Receiver", "operation": "Fail"},
            {"target": "", "component": "Receiver", "operation": "Open", "argument": "Store"},
            {"target": "", "component": "Receiver", "operation": "Close", "argument": null}
          ]}}
        ]
      }]
    })");
    auto tmpl = engine::Template::FromJson(world, world.Store(), document, "test/window");
    EXPECT_TRUE(tmpl);
    window = &tmpl->Instantiate(world, canvasObject);
    receiver = window->GetComponent<Receiver>();
    button = window->Find("Play")->GetComponent<engine::Button>();
    Step();
  }

  engine::SceneObject* window = nullptr;
  Receiver* receiver = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(ButtonTest, AClickCallsEveryBindingWithItsArgumentAndSurvivesAFailingOne) {
  // The 200 x 80 button is centred on the 800 x 600 canvas, so it covers x 300 to 500 and y 260 to
  // 340. The release at (405, 298) is a small drift that stays inside.
  PointerDown({400, 300});
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_TRUE(button->Pressed());
  PointerUp({405, 298});
  // Fail is bound second, so finding Open and Close in the list proves that its exception did not
  // stop the bindings after it.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 3", "Open Store", "Close"}));
  EXPECT_TRUE(log.Contains("broken binding"));
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrWhileTheGroupLetsThePointerThrough) {
  PointerDown({400, 300});
  PointerMove({700, 100});
  PointerUp({700, 100});
  EXPECT_TRUE(receiver->calls.empty());

  window->GetComponent<engine::FadeGroup>()->SetCatchPointer(false);
  PointerDown({400, 300});
  PointerUp({400, 300});
  EXPECT_TRUE(receiver->calls.empty());

  // Restored so that interactable alone can block the next click.
  window->GetComponent<engine::FadeGroup>()->SetCatchPointer(true);
  button->interactable = false;
  PointerDown({400, 300});
  PointerUp({400, 300});
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ButtonTest, HoverAndPressTintTheGraphic) {
  auto* image = button->Owner().GetComponent<engine::Image>();
  PointerMove({400, 300});
  EXPECT_EQ(image->Tint(), button->hoverColor);
  PointerDown({400, 300});
  EXPECT_EQ(image->Tint(), button->pressedColor);
  PointerUp({400, 300});
  PointerMove({10, 10});
  EXPECT_EQ(image->Tint(), button->normalColor);
}

TEST_F(ButtonTest, DumpListsTheBindings) {
  const nlohmann::json dump = engine::DumpWorld(world);
  for (const auto& object : dump["objects"]) {
    if (object["path"] != "Canvas/Window/Play") {
      continue;
    }
    for (const auto& component : object["components"]) {
      if (component["type"] == "Button") {
        const auto& bindings = component["bindings"];
        // Fatal, because the lines below index up to bindings[3] and a const json array does not
        // check its index.
        ASSERT_EQ(bindings.size(), 4u);
        EXPECT_EQ(bindings[0], nlohmann::json::parse(R"({"target": "Canvas/Window",
            "component": "Receiver", "operation": "Pick", "argument": 3})"));
        EXPECT_EQ(bindings[2]["argument"], "Store");
        EXPECT_TRUE(bindings[3]["argument"].is_null());
        // Ends the test as passed; getting past the loops means that no button was listed.
        return;
      }
    }
  }
  FAIL() << "no button in the dump";
}

}  // namespace
