/*
 * Runs the engine on a page's canvas through Emscripten's HTML5 API. Browser callbacks arrive
 * between frames and only record what happened: pointer events go into pending_, keys into two
 * flags, visibility changes into the hidden-time counters. PollEvents later refreshes the canvas
 * size and density and passes the recorded input on, so Input changes only during a poll. The
 * callbacks hold this object's address, so it must stay in place until the destructor has removed
 * them.
 */
#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl/gl_context.h"

namespace engine {

namespace {

// Mobile browsers size a CSS pixel like Android's density-independent pixel (1/160 inch), and
// a desktop page at 100% zoom then reports what the headless backend does.
constexpr float kDpiPerDevicePixelRatio = 160;

// Events from anywhere in the page: a drag that leaves the canvas still ends.
const char* const kWindowTarget = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Emscripten passes the key name as a character array, so it is compared by content, not by
// pointer.
bool IsKey(const EmscriptenKeyboardEvent& event, const char* key) {
  return std::strcmp(event.key, key) == 0;
}

}  // namespace

WebPlatform::WebPlatform(const PlatformOptions& options, std::string canvasSelector)
    : canvas_(std::move(canvasSelector)), fixedDpi_(options.dpi) {
  EmscriptenWebGLContextAttributes attributes;
  // Fills in every default first; calling it after the assignments below would undo them.
  emscripten_webgl_init_context_attributes(&attributes);
  // The same framebuffer as the desktop context: opaque, no depth, stencil or multisampling.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  // WebGL 1 corresponds to OpenGL ES 2, the version the desktop context asks for.
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
  if (context_ <= 0) {
    LogError("Platform: no WebGL 1 context on '" + canvas_ + "' (error " +
             std::to_string(context_) + ")");
    // Failure can be a negative error code. Storing 0 gives the destructor a single value to test.
    context_ = 0;
    return;
  }
  emscripten_webgl_make_context_current(context_);
  // Sets the drawing buffer and density before the first poll, so DrawableSize() and the log line
  // below already have real values.
  FollowCanvasSize();

  const char* canvas = canvas_.c_str();
  // Presses count only on the canvas, while moves and releases are heard on the whole window.
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mousemove_callback(kWindowTarget, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_mouseup_callback(kWindowTarget, this, EM_TRUE, &WebPlatform::OnMouse);
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
  emscripten_set_keydown_callback(kWindowTarget, this, EM_TRUE, &WebPlatform::OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::OnVisibility);

  Log("Platform: browser " + std::to_string(drawable_.x) + "x" + std::to_string(drawable_.y) +
      ", dpi " + std::to_string(static_cast<int>(dpi_)) + ", " + gl::CurrentRendererName());
}

WebPlatform::~WebPlatform() {
  // The constructor returned before registering anything, so there is nothing to undo.
  if (context_ == 0) {
    return;
  }
  const char* canvas = canvas_.c_str();
  // A null callback removes the handler. Left in place, it would call into this object after its
  // destruction. The targets must match those used in the constructor.
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kWindowTarget, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(kWindowTarget, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(kWindowTarget, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
  emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::PollEvents(Input& input, Screen& screen) {
  FollowCanvasSize();
  screen.SetSize(drawable_.x, drawable_.y);
  screen.SetDpi(dpi_);
  // Reading the flag also clears it, so several presses between two polls give one. Browser keys
  // and injected keys share these flags.
  if (std::exchange(backPending_, false)) {
    input.FeedKeyDown(Key::Back);
  }
  if (std::exchange(homePending_, false)) {
    input.FeedKeyDown(Key::Home);
  }
  // Positions are stored from the top left and flipped here: with a drawing buffer 600 pixels
  // high, y = 150 becomes 450. Real and injected events share the queue and keep their order of
  // arrival.
  for (const PendingPointer& e : pending_) {
    const glm::vec2 p{e.topLeftPixels.x, static_cast<float>(drawable_.y) - e.topLeftPixels.y};
    FeedPointer(input, e.action, p);
  }
  pending_.clear();
  return true;  // a page is closed, not asked to close
}

void WebPlatform::InjectPointer(PointerAction action, glm::vec2 topLeftPixels) {
  pending_.push_back({action, topLeftPixels});
}

void WebPlatform::Present() {
  // Runs the page's hook on the first call only; a page that defines no hook is left alone.
  if (!std::exchange(presented_, true)) {
    EM_ASM({
      if (Module['onFirstFrame'])
        Module['onFirstFrame']();
    });
  }
}

// Subtracts hidden time, including a hidden spell still under way, so the clock stands still
// meanwhile. Hidden from 5000 ms to 8000 ms, it reads 5.0 throughout that spell and 6.0 at 9000
// ms.
double WebPlatform::Seconds() const {
  const double now = emscripten_get_now();
  const double hidden = hiddenTotal_ + (hiddenSince_ >= 0 ? now - hiddenSince_ : 0);
  return (now - hidden) / 1000.0;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  static_cast<WebPlatform*>(self)->HandleMouse(type, *event);
  return EM_FALSE;  // the page keeps focus handling and text selection rules of its own
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->HandleTouch(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  // A held key repeats its key-down event; only the first one counts. Returning EM_TRUE further
  // down stops the browser's own action for the key.
  if (event->repeat) {
    return EM_FALSE;
  }
  if (IsKey(*event, "Escape") || IsKey(*event, "GoBack") || IsKey(*event, "BrowserBack")) {
    platform.backPending_ = true;
    return EM_TRUE;
  }
  if (IsKey(*event, "Home") || IsKey(*event, "F1")) {
    platform.homePending_ = true;
    return EM_TRUE;  // F1 would open the browser's help
  }
  return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  const double now = emscripten_get_now();
  // The sign of hiddenSince_ tells whether a hidden spell is open, so a repeated event with the
  // same state neither restarts a spell nor counts it twice.
  if (event->hidden && platform.hiddenSince_ < 0) {
    platform.hiddenSince_ = now;
  } else if (!event->hidden && platform.hiddenSince_ >= 0) {
    platform.hiddenTotal_ += now - std::exchange(platform.hiddenSince_, -1);
  }
  return EM_FALSE;
}

void WebPlatform::HandleMouse(int type, const EmscriptenMouseEvent& event) {
  // Mouse events a touch screen emulates would press the pointer twice.
  if (fingerActive_) {
    return;
  }
  // Relative to the canvas, or for moves and releases anywhere to the page, whose top-left
  // corner the canvas sits in.
  const glm::vec2 p =
      ToPixels({static_cast<float>(event.targetX), static_cast<float>(event.targetY)});
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event.button == 0) {
    mouseHeld_ = true;
    // mouseHeld_ pairs each release with a press on the canvas: a button pressed elsewhere on the
    // page and let go over the canvas sends no Up.
    pending_.push_back({PointerAction::Down, p});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event.button == 0 && mouseHeld_) {
    mouseHeld_ = false;
    pending_.push_back({PointerAction::Up, p});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    pending_.push_back({PointerAction::Move, p});
  }
}

bool WebPlatform::HandleTouch(int type, const EmscriptenTouchEvent& event) {
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    // The list also holds fingers that did not change in this event; handling those would repeat
    // old input.
    if (!touch.isChanged) {
      continue;
    }
    // Only the first finger down drives the pointer, until it lifts.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !fingerActive_) {
      // If two fingers land in one event, the first in the list becomes primary and the second
      // fails the identifier test below.
      fingerActive_ = true;
      primaryFinger_ = static_cast<int>(touch.identifier);
    } else if (!fingerActive_ || touch.identifier != primaryFinger_) {
      continue;
    }
    const glm::vec2 p =
        ToPixels({static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      pending_.push_back({PointerAction::Down, p});
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      pending_.push_back({PointerAction::Move, p});
    } else {
      // Touch end and touch cancel both come here, so a touch the browser interrupts still
      // releases the pointer.
      pending_.push_back({PointerAction::Up, p});
      fingerActive_ = false;
    }
  }
  // Handled touches never scroll or zoom the page, nor turn into mouse events.
  return true;
}

void WebPlatform::FollowCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  // The lower bound keeps the ratio, and the density derived from it, above zero.
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  // Rounds to whole pixels, at least 1: a width of 400.4 CSS pixels at ratio 1.5 is 600.6 and
  // becomes 601.
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  // Kept at 1 or more because ToPixels divides by it, and a collapsed canvas can report 0.
  cssSize_ = {static_cast<float>(std::max(cssWidth, 1.0)),
              static_cast<float>(std::max(cssHeight, 1.0))};
  // A ratio of 2 gives 320 dpi, unless the options fixed a value of zero or more.
  dpi_ = fixedDpi_ >= 0 ? fixedDpi_ : static_cast<float>(ratio) * kDpiPerDevicePixelRatio;
  // Setting a canvas's size clears its drawing buffer even when the size is the same, so this is
  // done only on a change.
  if (wanted != drawable_) {
    emscripten_set_canvas_element_size(canvas_.c_str(), wanted.x, wanted.y);
    drawable_ = wanted;
  }
}

// Scales by the actual buffer size instead of the ratio, so rounding in FollowCanvasSize cannot
// shift the far edge: CSS x = 400.4 on a canvas that wide maps to 601.
glm::vec2 WebPlatform::ToPixels(glm::vec2 cssTopLeft) const {
  return {cssTopLeft.x * static_cast<float>(drawable_.x) / cssSize_.x,
          cssTopLeft.y * static_cast<float>(drawable_.y) / cssSize_.y};
}

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options) {
  auto platform = std::make_unique<WebPlatform>(options, "#canvas");
  if (!platform->Ready()) {
    return nullptr;
  }
  return platform;
}

}  // namespace engine
