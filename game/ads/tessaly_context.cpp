/*
 * Creates the shared context on first use and routes work between threads: RunOnUIThread goes
 * through the activity's runOnUiThread, RunOnGameThread through the main-thread queue. The
 * activity is fetched once and cached for the calls that need it. One mutex covers the shared
 * instance, another the cached activity.
 */
#include "game/ads/tessaly_context.h"

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "game/ads/java_value_cast.h"

std::shared_ptr<TessalyContext> TessalyContext::_TessalyContext;

namespace {
// Guards _TessalyContext: toasts reach it from the SDK's threads.
std::mutex& InstanceMutex() {
  // Function-local, so it is constructed by the first call that needs it.
  static std::mutex mutex;
  return mutex;
}
}  // namespace

std::shared_ptr<TessalyContext> TessalyContext::Instance() {
  std::lock_guard lock(InstanceMutex());
  if (!_TessalyContext) {
    // The world's pointers are taken once. A later world does not replace them until ResetForTests
    // drops the instance.
    engine::World* world = engine::World::Current();
    _TessalyContext =
        std::make_shared<TessalyContext>(world != nullptr ? world->Java() : nullptr,
                                         world != nullptr ? &world->MainThread() : nullptr);
  }
  return _TessalyContext;
}

void TessalyContext::ResetForTests() {
  std::lock_guard lock(InstanceMutex());
  _TessalyContext.reset();
}

TessalyContext::TessalyContext(engine::JavaBridge* java, engine::MainThreadQueue* mainThread)
    : java_(java), mainThread_(mainThread) {}

engine::JavaRef TessalyContext::GetActivity() {
  std::lock_guard lock(mutex_);
  // A null activity does not count as cached: the next call asks Java again.
  if (!currentActivity && java_ != nullptr) {
    currentActivity =
        JavaObjectOf(java_->GetStatic(engine::kPlayerClass, engine::kCurrentActivityField),
                     std::string(engine::kPlayerClass) + "." + engine::kCurrentActivityField);
  }
  return currentActivity;
}

engine::JavaRef TessalyContext::CurrentActivity() {
  // Reads the cache without asking Java, so it is null until GetActivity has fetched the activity.
  std::lock_guard lock(mutex_);
  return currentActivity;
}

void TessalyContext::RunOnUIThread(std::function<void()> work) {
  // An error on the UI thread is logged there and ends only that piece of work.
  auto guarded = [work = std::move(work)] {
    engine::Guard([] { return std::string("work on the Android UI thread"); }, work);
  };
  if (java_ == nullptr) {
    guarded();
    return;
  }
  // Android runs the work at once when the caller is already on the UI thread and queues it
  // otherwise.
  java_->Call(GetActivity(), "runOnUiThread", {java_->NewRunnable(std::move(guarded))});
}

engine::JavaRef TessalyContext::GetRootLayout() {
  if (java_ == nullptr) {
    return nullptr;
  }
  const int32_t content =
      JavaIntOf(java_->GetStatic("android.R$id", "content"), "android.R$id.content");
  return JavaObjectOf(java_->Call(GetActivity(), "findViewById", {content}), "findViewById");
}

void TessalyContext::RunOnGameThread(std::function<void()> work) {
  // Without a queue the work is dropped, not run on the caller's thread.
  if (mainThread_ != nullptr) {
    mainThread_->Post(std::move(work));
  }
}
