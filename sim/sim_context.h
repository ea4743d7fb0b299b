#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/java_runtime.h"
#include "sim/ad_screen.h"
#include "sim/sim_clock.h"
#include "sim/sim_options.h"
#include "sim/task_thread.h"

namespace engine {
class World;
}

namespace sim {

// Class names of the simulated Android platform and host app.
inline constexpr const char* kContext = "android.content.Context";
inline constexpr const char* kActivity = "android.app.Activity";
inline constexpr const char* kView = "android.view.View";
inline constexpr const char* kViewGroup = "android.view.ViewGroup";
inline constexpr const char* kFrameLayout = "android.widget.FrameLayout";
inline constexpr const char* kLayoutParams = "android.view.ViewGroup$LayoutParams";
inline constexpr const char* kFrameLayoutParams = "android.widget.FrameLayout$LayoutParams";
inline constexpr const char* kRId = "android.R$id";
inline constexpr const char* kToast = "android.widget.Toast";
inline constexpr const char* kString = "java.lang.String";
inline constexpr const char* kRunnable = "java.lang.Runnable";
inline constexpr const char* kHostActivity = "org.picturepuzzle.app.PuzzleActivity";
inline constexpr int kContentId = 16908290;  // android.R.id.content

enum SdkInit : int { kInitNotStarted = 0, kInitPending = 1, kInitSucceeded = 2, kInitFailed = 3 };

// Everything the stand-ins share. Java classes hold it by shared pointer; screen handlers and
// threads' tasks hold it weakly or only while pending (Stop drops them).
struct SimContext {
  SimContext(engine::World& world, SimOptions options);

  engine::World& world;
  const SimOptions options;
  SimClock clock;
  std::atomic<int64_t> activity{0};  // tasks started on the threads below
  std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
  engine::JavaRuntime* runtime = nullptr;
  engine::JavaRef currentActivity;
  engine::JavaRef contentView;  // the activity's android.R.id.content
  // The SDK's initialisation: see SdkInit.
  std::atomic<int> sdkInit{0};
  TaskThread ui;   // the Android UI thread
  TaskThread sdk;  // the SDK's own worker thread

  // "<package>.TessalyBanner", "<package>.listener.OnTyBannerAdListener"
  std::string SdkClass(const std::string& simpleName) const;
  std::string SdkListener(const std::string& simpleName) const;

  // Calls a listener method the game implemented, on the current thread; what it throws is
  // logged (on a phone it would crash the app).
  void Notify(const engine::JavaRef& listener, const std::string& method,
              engine::JavaArgs args = {}) const;
  // Android's rule: views in the window are touched on the UI thread only.
  void RequireUiThread(const std::string& what) const;
};

}  // namespace sim
