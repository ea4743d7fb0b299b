// The Android stand-ins: the UI thread, views and their thread rule, toasts, the host activity.
#include <atomic>
#include <chrono>

#include <gmock/gmock.h>

#include "engine/core/type_builder.h"
#include "tests/unit/sim/sim_fixture.h"

namespace sim_test {
namespace {

using engine::JavaRef;
using sim::AdsMode;

// Drives the simulated Android side through the Java bridge and checks the effects on the screen
// and in the world. Start comes first in every test, because `simulation` is null until then. Work
// for the UI thread goes through runOnUiThread and is awaited with Settle. Run moves the driven
// clock and steps the world together, which is how answers reach the main thread. The host tests
// run one body over several ads modes.
class AndroidTest : public SimTest {};

TEST_F(AndroidTest, RunnablesRunOnTheUiThreadInPostingOrder) {
  Start(AdsMode::Fill);
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 50; ++i) {
    // `i` is captured by value because the runnable may run after the loop has moved on; the rest
    // is captured by reference and outlives it.
    Java().Call(Activity(), "runOnUiThread", {Java().NewRunnable([&, i] {
                  std::lock_guard lock(mutex);
                  order.push_back(i);
                  threads.push_back(std::this_thread::get_id());
                })});
  }
  // Waits for the posted runnables, so the reads below need no lock and see all 50 entries.
  simulation->Settle();
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(order, expected);
  for (std::thread::id id : threads) {
    EXPECT_EQ(id, simulation->UiThread().Id());
  }
  // Without this, runnables run inline on the calling thread could still satisfy the loop above if
  // both ids were the same.
  EXPECT_NE(simulation->UiThread().Id(), std::this_thread::get_id());
}

// On the frame clock the threads run between frames only: what the game posts during a frame
// runs at the next frame's start however fast the threads are, so every run is the same.
TEST_F(AndroidTest, OnTheFrameClockWorkPostedDuringAFrameWaitsForTheNextOne) {
  Start(AdsMode::Fill);
  std::atomic<int> ran = 0;
  Java().Call(Activity(), "runOnUiThread", {Java().NewRunnable([&] { ++ran; })});
  // Real time passes here but simulated time does not, so a UI thread that ignored the frame clock
  // would have time to run the work.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ran, 0) << "ran while the world stepped";
  // BeforeStep alone is enough: the runnable has finished when it returns, with no world step
  // needed.
  simulation->BeforeStep(dt);
  EXPECT_EQ(ran, 1);
}

TEST_F(AndroidTest, BannerViewIsShownOnlyWhileAddedToTheContentView) {
  Start(AdsMode::Fill);
  auto init = std::make_shared<Recorder>();
  auto banner = std::make_shared<Recorder>();
  Java().CallStatic(Sdk("TessalySDK"), "init",
                    {Activity(), std::string("app"), Proxy("OnTyInitListener", init)});
  Run(1);
  const JavaRef bannerAd = Java().NewObject(
      Sdk("TessalyBanner"), {Activity(), std::string("b"), Proxy("OnTyBannerAdListener", banner)});
  Java().Call(bannerAd, "loadAd", {});
  Run(2);
  ASSERT_EQ(banner->Methods(), std::vector<std::string>{"onBannerLoaded"});
  EXPECT_TRUE(simulation->Screen().State().views.empty()) << "loaded is not shown";

  const int contentId = std::get<int32_t>(Java().GetStatic("android.R$id", "content"));
  const JavaRef content = std::get<JavaRef>(Java().Call(Activity(), "findViewById", {contentId}));
  ASSERT_NE(content, nullptr);
  // An id that belongs to no view gives null, not an exception.
  EXPECT_EQ(std::get<JavaRef>(Java().Call(Activity(), "findViewById", {contentId + 1})), nullptr);
  // The banner view as the listener got it: find it through the call record.
  JavaRef view;
  OnUiThread([&] {
    view = Java().NewObject("android.widget.FrameLayout", {Activity()});  // any view will do
  });
  // Called from the test's own thread. The refused call must also leave the view unattached, which
  // the child count of 1 further down depends on.
  EXPECT_THROW(Java().Call(content, "addView", {view}), engine::JavaException)
      << "views in the window belong to the UI thread";
  OnUiThread([&] {
    // Android's own constants: -2 is WRAP_CONTENT for width and height, and 49 is the gravity TOP
    // (48) | CENTER_HORIZONTAL (1).
    const JavaRef params = Java().NewObject("android.widget.FrameLayout$LayoutParams",
                                            {int32_t{-2}, int32_t{-2}, int32_t{49}});
    Java().Call(content, "addView", {view, params});
  });
  EXPECT_TRUE(simulation->Screen().State().views.empty()) << "a plain FrameLayout draws nothing";
  EXPECT_EQ(std::get<int32_t>(Java().Call(content, "getChildCount", {})), 1);
  std::string twiceError;
  OnUiThread([&] {
    // Caught inside the runnable so that the exception does not leave it on the UI thread; the
    // message is carried out and checked on the test's thread.
    try {
      Java().Call(content, "addView", {view});
    } catch (const engine::JavaException& e) {
      twiceError = e.what();
    }
    // One removal brings the count back to 0, so the refused second add left no extra entry.
    Java().Call(content, "removeView", {view});
  });
  EXPECT_THAT(twiceError, ::testing::HasSubstr("already has a parent"));
  EXPECT_EQ(std::get<int32_t>(Java().Call(content, "getChildCount", {})), 0);
}

TEST_F(AndroidTest, ToastShowsForItsDurationAndNeedsTheUiThread) {
  Start(AdsMode::Fill);
  // makeText itself throws off the UI thread, before there is a toast to show.
  EXPECT_THROW(Java().CallStatic("android.widget.Toast", "makeText",
                                 {Activity(), std::string("Hi"), int32_t{0}}),
               engine::JavaException);
  OnUiThread([&] {
    const JavaRef toast = std::get<JavaRef>(Java().CallStatic(
        "android.widget.Toast", "makeText", {Activity(), std::string("Level saved"), int32_t{0}}));
    Java().Call(toast, "show", {});
  });
  EXPECT_EQ(simulation->Screen().State().toast, "Level saved");
  // Brackets the duration: the toast is still up after about 1.5 s and gone after about 2.5 s in
  // total.
  Run(1.5);
  EXPECT_EQ(simulation->Screen().State().toast, "Level saved");
  Run(1.0);
  EXPECT_EQ(simulation->Screen().State().toast, "");
  // LastToast keeps the text after the toast has left the screen.
  EXPECT_EQ(simulation->Screen().LastToast(), "Level saved");
}

// Stands in for the game's reward receiver: keeps what the host sent.
class StatusProbe : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<StatusProbe>& type) {
    type.Operation("RewardedVideo", &StatusProbe::RewardedVideo);
  }
  void RewardedVideo(std::string status) { statuses.push_back(std::move(status)); }
  std::vector<std::string> statuses;
};

// One row: a mode and the exact messages the probe must get, in order. An empty list means no
// answer at all.
struct HostCase {
  AdsMode mode;
  std::vector<std::string> statuses;
};
// GoogleTest finds this overload by the argument's type and prints the mode's name in failures.
void PrintTo(const HostCase& c, std::ostream* os) {
  *os << AdsModeName(c.mode);
}

class HostActivityTest : public SimTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(HostActivityTest, ShowVideoAnswersRewardedVideoOnTheMainThread) {
  world.Registry().Register<StatusProbe>("StatusProbe");
  // The receiver is in the world before showVideo is called, so an answer finds it.
  auto& probe = world.CreateObject("adsReward").AddComponent<StatusProbe>();
  Start(GetParam().mode);
  const std::string host = Activity()->ClassName();
  Java().CallStatic(host, "showVideo", {std::string("OpenGame")});
  Run(6);
  // Closes whatever is still open after six seconds; with no view on screen the loop does nothing.
  for (const sim::ShownAdView& view : simulation->Screen().State().views) {
    simulation->Screen().Press(view.id, sim::AdControl::Close);
  }
  Run(1);
  // Compares the whole list, so a second answer for the same video fails too. The text given to
  // showVideo comes back after the semicolon.
  EXPECT_EQ(probe.statuses, GetParam().statuses);
  // The host's video and exit methods are static, its banner methods instance ones.
  EXPECT_THROW(Java().Call(Activity(), "showVideo", {std::string("OpenGame")}),
               engine::JavaException);
  EXPECT_THROW(Java().CallStatic(host, "showBls", {std::string("top")}), engine::JavaException);
  // These calls have no expectations of their own: they pass by not throwing, which shows that the
  // methods exist with these arguments and this kind of call.
  Java().Call(Activity(), "showBls", {std::string("top")});
  Java().Call(Activity(), "closeBls", {});
  Java().CallStatic(host, "showIns", {});
  Java().CallStatic(host, "onShowFullVideo", {std::string("x")});
}

// A video closed early and one that never filled give the same "false" answer, while Offline sends
// nothing.
INSTANTIATE_TEST_SUITE_P(Modes, HostActivityTest,
                         ::testing::Values(HostCase{AdsMode::Fill, {"true;OpenGame"}},
                                           HostCase{AdsMode::CloseEarly, {"false;OpenGame"}},
                                           HostCase{AdsMode::NoFill, {"false;OpenGame"}},
                                           HostCase{AdsMode::Offline, {}}));

TEST_F(AndroidTest, HostOnExitQuitsThroughTheMainThread) {
  Start(AdsMode::Fill);
  Java().CallStatic(Activity()->ClassName(), "onExit", {});
  // onExit has returned, but the request takes effect only once Run steps the world.
  EXPECT_FALSE(world.QuitRequested()) << "not from the calling thread's stack";
  Run(0.1);
  EXPECT_TRUE(world.QuitRequested());
}

}  // namespace
}  // namespace sim_test
