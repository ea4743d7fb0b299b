#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/platform/java_bridge.h"

namespace engine {
class MainThreadQueue;
}  // namespace engine

// The advertising bridge's shared context: the Java bridge and the current Android activity,
// the Android UI thread, and the way back to the game's main thread. One instance, made on
// the main thread by its first use; every operation may then be called from any thread.
class TessalyContext {
 public:
  static std::shared_ptr<TessalyContext> _TessalyContext;

  // The shared instance; the first call (main thread) takes the running world's Java bridge
  // and main-thread queue.
  static std::shared_ptr<TessalyContext> Instance();
  // Drops the shared instance (tests run many worlds in one process).
  static void ResetForTests();

  TessalyContext(engine::JavaBridge* java, engine::MainThreadQueue* mainThread);

  // Null when the game is not running on Android; then nothing calls into Java.
  engine::JavaBridge* Java() const { return java_; }

  engine::JavaRef GetActivity();
  // Off Android there is no UI thread of its own: the work runs at once, on the caller's.
  void RunOnUIThread(std::function<void()> work);
  engine::JavaRef GetRootLayout();
  // Hands work to the game's frame loop: listener effects on the game go through here.
  void RunOnGameThread(std::function<void()> work);

  engine::JavaRef CurrentActivity();

 private:
  engine::JavaBridge* java_;
  engine::MainThreadQueue* mainThread_;
  std::mutex mutex_;
  engine::JavaRef currentActivity;
};
