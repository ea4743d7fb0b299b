#pragma once

#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Input;
class Screen;

// How the game is shown: a desktop window, or headless (SDL's offscreen video driver with an EGL
// pbuffer, rendered by Mesa's llvmpipe; needs no display server).
struct PlatformOptions {
  bool headless = false;
  int width = 1280;  // window or offscreen size; the window's drawable may differ on high-DPI
  int height = 720;
  float dpi = -1;  // reported density; < 0: from the display (96 if it cannot tell; headless 160);
                   // 0 = unknown
  std::string title = "Picture Puzzle";
  bool vsync = true;  // window only; headless never waits
};

// A rectangle of the drawable in pixels, origin bottom-left.
struct ScreenRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One step of a scripted pointer, see Platform::InjectPointer.
enum class PointerAction { Down, Move, Up };

// Hands one pointer step to the engine's input (`point`: pixels, origin bottom-left).
void FeedPointer(Input& input, PointerAction action, glm::vec2 point);

// The closed platform layer: owns the window (or offscreen surface) and its GLES2 context, turns
// OS events into the engine's input, and presents frames. The GL context is current on the
// calling thread from Create until destruction.
//
// Keys: Escape (and Android-style AC Back) = Key::Back; Home and F1 = Key::Home.
// Pointer: the left mouse button and the first touch are the one primary pointer.
class Platform {
 public:
  // Null (with a log line naming the reason) when no window or GL context can be made.
  static std::unique_ptr<Platform> Create(const PlatformOptions& options);

  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Drains OS events and fills this frame's input (pointer down/held/up, position in pixels with
  // the origin bottom-left) and the screen (drawable size in pixels, dpi). Returns false once the
  // user asked to close the window.
  virtual bool PollEvents(Input& input, Screen& screen) = 0;

  // Scripted input, merged into the next PollEvents exactly like OS events. Coordinates in
  // screen pixels with the origin TOP-left, as in a screenshot.
  virtual void InjectPointer(PointerAction action, glm::vec2 topLeftPixels) = 0;
  virtual void InjectBackKey() = 0;
  virtual void InjectHomeKey() = 0;

  // Shows the frame just rendered (swaps buffers; headless: finishes the GL work).
  virtual void Present() = 0;

  // True when the default framebuffer keeps its pixels from one presented frame to the next
  // (headless, and windows shown by copying out of the back buffer rather than swapping it), so
  // a renderer may draw only what changed straight into it and present just those regions.
  virtual bool KeepsBackBuffer() const { return false; }
  // Shows `regions` of the frame just rendered; the rest of the screen keeps what it shows.
  // Where the back buffer is not kept, shows the whole frame as Present does.
  virtual void PresentRegions(std::span<const ScreenRegion> regions) {
    static_cast<void>(regions);
    Present();
  }

  // Sleeps until an OS event arrives or the timeout passes (idle frames). Headless: returns at
  // once, since there is nothing to wait for.
  virtual void WaitForEvents(double timeoutSeconds) = 0;
  // Ends a WaitForEvents early; callable from any thread (work posted for the main thread).
  virtual void Wake() = 0;
  // Seconds between two refreshes of the display showing the window (1/60 where the display
  // cannot tell, and headless).
  virtual double RefreshInterval() const = 0;

  // Size of the GL default framebuffer in pixels.
  virtual glm::ivec2 DrawableSize() const = 0;
  virtual float Dpi() const = 0;
  virtual bool Headless() const = 0;

  // Monotonic real time in seconds, for frame times when no fixed --dt is given.
  virtual double Seconds() const = 0;

 protected:
  Platform() = default;
};

}  // namespace engine
