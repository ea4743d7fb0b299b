// The five windows on the landscape screens players have, from 4:3 to 21:9: every button and
// label on the screen, none lying over another, every button big enough for a finger.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

struct ScreenSize {
  int width, height;
};
void PrintTo(const ScreenSize& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

// What a player reads or touches: a button, or a label with text.
struct Element {
  const engine::SceneObject* object;
  engine::Rect2 rect;  // screen pixels, the part that can be seen
  bool button;
  engine::Rect2 whole;  // screen pixels, also what a scrolling list hides
};

bool IsAncestor(const engine::SceneObject* a, const engine::SceneObject* b) {
  for (const engine::SceneObject* p = b->Parent(); p != nullptr; p = p->Parent()) {
    if (p == a) {
      return true;
    }
  }
  return false;
}

bool Overlap(const engine::Rect2& a, const engine::Rect2& b) {
  constexpr float kTouching = 0.5f;  // rects that share an edge do not overlap
  return a.min.x + kTouching < b.Max().x && b.min.x + kTouching < a.Max().x &&
         a.min.y + kTouching < b.Max().y && b.min.y + kTouching < a.Max().y;
}

std::optional<engine::Rect2> Intersection(const engine::Rect2& a, const engine::Rect2& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  const glm::vec2 high = glm::min(a.Max(), b.Max());
  if (high.x - low.x < 1.0f || high.y - low.y < 1.0f) {
    return std::nullopt;
  }
  return engine::Rect2{low, high - low};
}

// What can be seen of each element: inside a scrolling list only the part within the list's
// mask counts, and an element scrolled out of view is left out (it is reached by scrolling).
std::vector<Element> Elements(engine::SceneObject& window) {
  std::vector<Element> elements;
  struct Pending {
    engine::SceneObject* object;
    std::optional<engine::Rect2> clip;
  };
  std::vector<Pending> pending{{&window, std::nullopt}};
  while (!pending.empty()) {
    auto [object, clip] = pending.back();
    pending.pop_back();
    if (!object->ActiveSelf()) {
      continue;
    }
    const auto* rect = object->GetComponent<engine::LayoutRect>();
    const auto* text = object->GetComponent<engine::Text>();
    const bool button = object->GetComponent<engine::Button>() != nullptr;
    if (rect != nullptr && (button || (text != nullptr && !text->GetText().empty()))) {
      const std::optional<engine::Rect2> seen =
          clip ? Intersection(*clip, rect->ScreenRect()) : rect->ScreenRect();
      if (seen) {
        elements.push_back({object, *seen, button, rect->ScreenRect()});
      }
    }
    if (rect != nullptr && engine::ClipsChildren(*object)) {
      clip = clip ? Intersection(*clip, rect->ScreenRect()) : rect->ScreenRect();
      if (!clip) {
        continue;
      }
    }
    for (engine::SceneObject* child : object->Children()) {
      pending.push_back({child, clip});
    }
  }
  return elements;
}

class WindowLayoutTest : public MainSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    world->Screen().SetSize(GetParam().width, GetParam().height);
    MainSceneFixture::SetUp();
  }

  void ExpectFits(const std::string& name) {
    SCOPED_TRACE(name);
    engine::SceneObject* window = Window(name);
    ASSERT_NE(window, nullptr);
    const engine::Rect2 screen{{0, 0}, world->Screen().Size()};
    const std::vector<Element> elements = Elements(*window);
    ASSERT_FALSE(elements.empty());
    for (const Element& e : elements) {
      const std::string path = e.object->Path();
      EXPECT_TRUE(screen.Contains(e.rect.min + 0.5f) && screen.Contains(e.rect.Max() - 0.5f))
          << path << " runs off the screen";
      if (e.button) {
        EXPECT_GE(e.whole.size.y, 44.0f) << path << " is too small to touch";
      }
    }
    for (size_t i = 0; i < elements.size(); ++i) {
      for (size_t j = i + 1; j < elements.size(); ++j) {
        const Element& a = elements[i];
        const Element& b = elements[j];
        if (!IsAncestor(a.object, b.object) && !IsAncestor(b.object, a.object)) {
          EXPECT_FALSE(Overlap(a.rect, b.rect))
              << a.object->Path() << " overlaps " << b.object->Path();
        }
      }
    }
  }
};

TEST_P(WindowLayoutTest, EveryWindowFitsWithNothingOverlapping) {
  ExpectFits("Win_MainMenu");
  Press("Win_MainMenu", "OnCklickChoosePattern", 1);
  ExpectFits("Win_Classify");
  Press("Win_Classify", "SelectGame", 1);
  ExpectFits("Win_GameMenu");
  Press("Win_GameMenu", "SelectImage");
  ExpectFits("Win_Board");
  FinishBoard();
  ExpectFits("Win_GameOver");
}

INSTANTIATE_TEST_SUITE_P(Landscape, WindowLayoutTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{800, 480},
                                           ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                           ScreenSize{2400, 1080}, ScreenSize{2520, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
