/*
 * Drives a headless platform with scripted pointer and key events and checks what reaches the
 * engine's input and screen. Events are injected first and take effect at the next PollEvents,
 * which also fills in the screen's size and density; EndFrame closes an input frame before the
 * next poll.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"

using namespace engine;

namespace {

TEST(HeadlessPlatformTest, ScriptedInputArrivesInEngineCoordinatesWithTheScreen) {
  PlatformOptions options;
  options.headless = true;
  options.width = 320;
  options.height = 200;
  auto platform = Platform::Create(options);
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->Headless());
  EXPECT_EQ(platform->DrawableSize(), glm::ivec2(320, 200));
  EXPECT_EQ(platform->Dpi(), 160);  // headless default

  Input input;
  Screen screen;
  platform->InjectPointer(PointerAction::Down, {10, 5});  // top-left origin, as in a screenshot
  platform->InjectBackKey();
  EXPECT_TRUE(platform->PollEvents(input, screen));
  EXPECT_EQ(screen.Width(), 320);
  EXPECT_EQ(screen.Height(), 200);
  EXPECT_EQ(screen.Dpi(), 160);
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), screen.FlipY({10, 5}));
  // The y axis turns over: 5 from the top of a 200 pixel high screen is 195 from the bottom.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 195));
  EXPECT_TRUE(input.KeyDown(Key::Back));
  EXPECT_FALSE(input.KeyDown(Key::Home));
  // Without this the first frame's press would not be over when the second poll is checked for
  // PointerDown.
  input.EndFrame();

  // Both events arrive in one poll; the position is that of the later one, 31 across and 200 - 50
  // = 150 up.
  platform->InjectPointer(PointerAction::Move, {30, 50});
  platform->InjectPointer(PointerAction::Up, {31, 50});
  platform->InjectHomeKey();
  EXPECT_TRUE(platform->PollEvents(input, screen));
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(31, 150));
  EXPECT_TRUE(input.KeyDown(Key::Home));
}

TEST(HeadlessPlatformTest, DensityCanBeGivenOrUnknown) {
  // An explicit 0 must come back as 0, not as the 160 that the test above gets without setting a
  // density.
  for (float dpi : {0.0f, 320.0f}) {
    PlatformOptions options;
    options.headless = true;
    options.width = 16;
    options.height = 16;
    options.dpi = dpi;
    auto platform = Platform::Create(options);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->Dpi(), dpi);
  }
}

}  // namespace
