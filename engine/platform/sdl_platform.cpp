/*
 * Runs the engine on SDL2, in a desktop window or offscreen, with an OpenGL ES 2 context. The
 * constructor starts SDL, then makes the window, then the context, and Platform::Create returns
 * null if any of these fails. PollEvents first tells the screen its size and density, then
 * delivers injected input, then drains SDL's queue through HandleEvent. Pointer positions are
 * turned into drawable pixels with a bottom-left origin before they reach Input.
 */
#include "engine/platform/sdl_platform.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl/gl_context.h"

namespace engine {

namespace {

constexpr float kHeadlessDpi = 160;
// What desktop systems assume for a monitor that does not report its size (virtual displays,
// some X servers). Reporting "unknown" instead would leave the UI unscaled on a large window.
constexpr float kDesktopFallbackDpi = 96;

// Asks for the diagonal density of the display the window is on. A missing display index, a failed
// query and a density of zero all take the fallback, so the result is above zero.
float DisplayDpi(SDL_Window* window) {
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) {
    engine::Log("Platform: the display does not report its density; assuming " +
                std::to_string(static_cast<int>(kDesktopFallbackDpi)) + " dpi (--dpi overrides)");
    return kDesktopFallbackDpi;
  }
  return ddpi;
}

}  // namespace

// Each early return leaves context_ null, which is what Ready() tests; the destructor then
// releases only what was made.
SdlPlatform::SdlPlatform(const PlatformOptions& options) : headless_(options.headless) {
  if (headless_) {
    // Overrides SDL_VIDEODRIVER from the environment: headless must never open a window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Touch and mouse are told apart here, so SDL must not synthesise one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("Platform: SDL video could not start: ") + SDL_GetError());
    return;
  }
  // From here on the destructor must call SDL_Quit, even if the window or the context fails.
  sdlStarted_ = true;

  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const int width = std::max(1, options.width), height = std::max(1, options.height);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!headless_) {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (window_ == nullptr) {
    LogError(std::string("Platform: no window (") + (headless_ ? "offscreen" : "desktop") +
             "): " + SDL_GetError());
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    LogError(std::string("Platform: no OpenGL ES 2 context: ") + SDL_GetError());
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The interval applies to the current context, so this follows SDL_GL_MakeCurrent. Headless runs
  // never wait for vertical sync, whatever the options say.
  SDL_GL_SetSwapInterval(!headless_ && options.vsync ? 1 : 0);

  // Zero or more is taken as given; a negative value asks for the display's density, or the fixed
  // 160 when headless.
  if (options.dpi >= 0) {
    dpi_ = options.dpi;
  } else {
    dpi_ = headless_ ? kHeadlessDpi : DisplayDpi(window_);
  }
  const glm::ivec2 size = DrawableSize();
  Log(std::string("Platform: ") + (headless_ ? "headless " : "window ") + std::to_string(size.x) +
      "x" + std::to_string(size.y) + ", dpi " + std::to_string(static_cast<int>(dpi_)) + ", " +
      gl::CurrentRendererName());
}

// Releases in reverse order of creation: the context depends on the window, and both depend on SDL
// still running.
SdlPlatform::~SdlPlatform() {
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (sdlStarted_) {
    SDL_Quit();
  }
}

bool SdlPlatform::PollEvents(Input& input, Screen& screen) {
  const glm::ivec2 size = DrawableSize();
  screen.SetSize(size.x, size.y);
  screen.SetDpi(dpi_);
  // Reading the flag also clears it, so several injections between two polls give one key press.
  // Injected keys go before injected pointers, whatever order they were injected in.
  if (std::exchange(injectedBack_, false)) {
    input.FeedKeyDown(Key::Back);
  }
  if (std::exchange(injectedHome_, false)) {
    input.FeedKeyDown(Key::Home);
  }
  // The flip happens here and not in InjectPointer, so it uses the drawable height at delivery.
  for (const InjectedPointer& e : injected_) {
    const glm::vec2 p = FromTopLeftPixels(e.topLeft);
    FeedPointer(input, e.action, p);
  }
  injected_.clear();

  bool keepRunning = true;
  SDL_Event event;
  // A quit event does not end the drain: events queued behind it still reach the input before
  // false is returned.
  while (SDL_PollEvent(&event)) {
    HandleEvent(event, input, keepRunning);
  }
  return keepRunning;
}

void SdlPlatform::HandleEvent(const SDL_Event& event, Input& input, bool& keepRunning) {
  switch (event.type) {
    case SDL_QUIT:
      keepRunning = false;
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-down events; only the first one counts as a press.
      if (event.key.repeat != 0) {
        break;
      }
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        input.FeedKeyDown(Key::Back);
      } else if (event.key.keysym.sym == SDLK_HOME || event.key.keysym.sym == SDLK_F1) {
        input.FeedKeyDown(Key::Home);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events a touch screen emulates would press the pointer twice.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        input.FeedPointerDown(FromWindowPoint(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        input.FeedPointerUp(FromWindowPoint(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      // While a finger drives the pointer, mouse movement must not drag it elsewhere.
      if (!fingerActive_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        input.FeedPointerMove(FromWindowPoint(static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down drives the pointer, until it lifts.
      if (event.type == SDL_FINGERDOWN && !fingerActive_) {
        fingerActive_ = true;
        primaryFinger_ = event.tfinger.fingerId;
      } else if (!fingerActive_ || event.tfinger.fingerId != primaryFinger_) {
        break;
      }
      // SDL gives finger positions as fractions of the window. On an 800x600 drawable, (0.5, 0.25)
      // becomes (400, 150) from the top left, then (400, 450) after the flip.
      const glm::ivec2 size = DrawableSize();
      const glm::vec2 p = FromTopLeftPixels({event.tfinger.x * static_cast<float>(size.x),
                                             event.tfinger.y * static_cast<float>(size.y)});
      if (event.type == SDL_FINGERDOWN) {
        input.FeedPointerDown(p);
      } else if (event.type == SDL_FINGERMOTION) {
        input.FeedPointerMove(p);
      } else {
        input.FeedPointerUp(p);
        // A second finger still on the screen does not take over: its events are dropped until a
        // new finger-down picks the next primary finger.
        fingerActive_ = false;
      }
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::InjectPointer(PointerAction action, glm::vec2 topLeftPixels) {
  injected_.push_back({action, topLeftPixels});
}

// Window points and drawable pixels differ on high-density displays. With an 800x600 window and a
// 1600x1200 drawable, a click at (100, 50) scales to (200, 100) and flips to (200, 1100).
glm::vec2 SdlPlatform::FromWindowPoint(float x, float y) const {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const glm::ivec2 size = DrawableSize();
  return FromTopLeftPixels({x * static_cast<float>(size.x) / static_cast<float>(windowW),
                            y * static_cast<float>(size.y) / static_cast<float>(windowH)});
}

// The same flip as Screen::FlipY, so scripted and real input agree with the rest of the engine.
glm::vec2 SdlPlatform::FromTopLeftPixels(glm::vec2 p) const {
  return {p.x, static_cast<float>(DrawableSize().y) - p.y};
}

void SdlPlatform::Present() {
  if (headless_) {
    gl::FinishCommands();
  } else {
    SDL_GL_SwapWindow(window_);
  }
}

void SdlPlatform::WaitForEvents(double timeoutSeconds) {
  if (headless_) {
    return;
  }
  // The null event leaves whatever arrived in the queue for PollEvents to read. Seconds are cut to
  // whole milliseconds: 0.0165 waits up to 16 ms, while a negative timeout or one below 0.001
  // returns at once.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max(0.0, timeoutSeconds) * 1000.0));
}

// The pushed event only ends a wait in WaitForEvents; HandleEvent ignores it through its default
// case.
void SdlPlatform::Wake() {
  if (headless_) {
    return;
  }
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

// SDL reports a rate of 0 when it is unknown, which would divide by zero below, so that case takes
// 1/60 s too. A 144 Hz display gives about 0.0069 s.
double SdlPlatform::RefreshInterval() const {
  constexpr double kDefault = 1.0 / 60.0;
  if (headless_ || window_ == nullptr) {
    return kDefault;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kDefault;
  }
  return 1.0 / mode.refresh_rate;
}

// Gives {0, 0} when there is no window.
glm::ivec2 SdlPlatform::DrawableSize() const {
  int w = 0, h = 0;
  if (window_ != nullptr) {
    SDL_GL_GetDrawableSize(window_, &w, &h);
  }
  return {w, h};
}

// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double SdlPlatform::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options) {
  auto platform = std::make_unique<SdlPlatform>(options);
  if (!platform->Ready()) {
    return nullptr;
  }
  return platform;
}

}  // namespace engine
