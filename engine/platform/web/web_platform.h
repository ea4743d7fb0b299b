#pragma once

#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

// The browser backend: a WebGL 1 context on the page's canvas, the page's mouse, touch, key,
// resize and visibility events. The canvas is sized in CSS by the page; its drawing buffer
// follows that size times devicePixelRatio, so the game renders at the screen's real pixels.
// The browser's animation frame drives the loop (see the web app), so WaitForEvents never
// waits.
class WebPlatform final : public Platform {
 public:
  // `canvasSelector`: the CSS selector of the page's canvas, e.g. "#canvas". Check Ready().
  WebPlatform(const PlatformOptions& options, std::string canvasSelector);
  ~WebPlatform() override;

  bool Ready() const { return context_ > 0; }

  bool PollEvents(Input& input, Screen& screen) override;
  void InjectPointer(PointerAction action, glm::vec2 topLeftPixels) override;
  void InjectBackKey() override { backPending_ = true; }
  void InjectHomeKey() override { homePending_ = true; }
  // The browser shows the frame when the callback returns; the first one also tells the page
  // (Module.onFirstFrame), which then drops its loading screen.
  void Present() override;
  void WaitForEvents(double) override {}
  void Wake() override {}  // nothing ever waits
  // The page cannot ask the display; animation frames come at its rate, 60 Hz on most screens.
  double RefreshInterval() const override { return 1.0 / 60.0; }
  glm::ivec2 DrawableSize() const override { return drawable_; }
  float Dpi() const override { return dpi_; }
  bool Headless() const override { return false; }
  // Time the page was visible: a tab sent to the background resumes without a leap.
  double Seconds() const override;

 private:
  struct PendingPointer {
    PointerAction action;
    glm::vec2 topLeftPixels;  // drawing-buffer pixels, origin top-left
  };

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

  void HandleMouse(int type, const EmscriptenMouseEvent& event);
  bool HandleTouch(int type, const EmscriptenTouchEvent& event);
  // Matches the canvas's drawing buffer to its CSS size times devicePixelRatio.
  void FollowCanvasSize();
  // CSS pixels to drawing-buffer pixels, both with the origin top-left.
  glm::vec2 ToPixels(glm::vec2 cssTopLeft) const;

  std::string canvas_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  glm::ivec2 drawable_{1, 1};
  glm::vec2 cssSize_{1, 1};
  float fixedDpi_ = -1;  // from the options; < 0 follows devicePixelRatio
  float dpi_ = 0;
  std::vector<PendingPointer> pending_;
  bool backPending_ = false;
  bool homePending_ = false;
  bool mouseHeld_ = false;
  bool fingerActive_ = false;
  bool presented_ = false;
  int primaryFinger_ = 0;
  double hiddenSince_ = -1;  // ms of the page clock, < 0 while visible
  double hiddenTotal_ = 0;   // ms
};

}  // namespace engine
