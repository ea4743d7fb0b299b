// The Java side of the advertising bridge as the SDK sees it: class names, members and
// argument lists, what runs on the UI thread, and the listeners' log lines.
#include <string>
#include <vector>

#include "game/ads/ad_manager_orvane.h"
#include "game/ads/tessaly_full_screen_video.h"
#include "game/ads/toast_utils.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

using test::JavaCall;
using Calls = std::vector<JavaCall>;

// Compares the complete list of Java calls that each ad operation makes, in order, with an
// expected list written as text. The recorder notes an object argument as "@" and its class, a
// string in single quotes and an integer as "int n"; substr(1) drops the "@" where the activity is
// the receiver. Tests alternate between an action on the ad manager or an SDK callback through Sdk
// and a look at Made(), which runs the queued UI work and empties the record.
const std::string kActivity = std::string("@") + test::RecordingJavaBridge::kActivityClass;
const std::string kSdk = "com.tessaly.sdk.";
const std::string kListeners = "@com.tessaly.sdk.listener.";

class SdkBridge : public AdsTest {
 protected:
  // The calls made since the last look, UI-thread work run first; the activity lookup (once,
  // cached) and the hand-overs to the UI thread are left out.
  Calls Made() {
    java->RunUiThread();
    Calls made;
    for (const JavaCall& call : java->Calls()) {
      if (call.member != "runOnUiThread" && call.member != engine::kCurrentActivityField) {
        made.push_back(call);
      }
    }
    // Emptying the record makes each look start from nothing. A test can therefore call Made() and
    // ignore the result to forget its set-up calls.
    java->ClearCalls();
    return made;
  }
};

TEST_F(SdkBridge, InitialisesTheSdkWithTheActivityTheAppIdAndAnInitListener) {
  AddAdManager();
  // The list is complete, so it also shows that no ad object is made before the SDK has reported
  // its initialisation.
  EXPECT_EQ(Made(), (Calls{{"static",
                            kSdk + "TessalySDK",
                            "init",
                            {kActivity, "'app-id'", kListeners + "OnTyInitListener"}}}));
  EXPECT_TRUE(log.Contains("======InitSDK========="));
}

TEST_F(SdkBridge, BannerIsMadeAndLoadedOnTheUiThreadAndShownAtTheTopCentre) {
  AdManager_Orvane& ads = AddAdManager();
  Made();
  ads.LoadBanner();
  EXPECT_TRUE(log.Contains("loadBanner---"));
  EXPECT_EQ(java->CallsOf("<init>").size(), 0u) << "nothing is made off the UI thread";
  // The id read from the content field is the argument of findViewById, so the lookup of the
  // parent view has to come before anything is attached to it.
  EXPECT_EQ(Made(), (Calls{{"field", "android.R$id", "content", {}},
                           {"call", kActivity.substr(1), "findViewById", {"int 16908290"}},
                           {"new",
                            kSdk + "TessalyBanner",
                            "<init>",
                            {kActivity, "'banner-id'", kListeners + "OnTyBannerAdListener"}},
                           {"call", kSdk + "TessalyBanner", "loadAd", {}}}));

  const engine::JavaRef view = test::RecordingJavaBridge::MakeObject("android.view.View");
  // Loading attaches nothing yet: the SDK hands over the finished view in this callback, and only
  // then is it added to the layout. In Android's constants, -2 is WRAP_CONTENT and 49 is TOP (48)
  // combined with CENTER_HORIZONTAL (1).
  Sdk("OnTyBannerAdListener", "onBannerLoaded", {view});
  EXPECT_EQ(Made(), (Calls{{"new",
                            "android.widget.FrameLayout$LayoutParams",
                            "<init>",
                            {"int -2", "int -2", "int 49"}},
                           {"call",
                            "android.widget.FrameLayout",
                            "addView",
                            {"@android.view.View", "@android.widget.FrameLayout$LayoutParams"}}}));
  // The close callback carries no view, so the one received by onBannerLoaded must have been kept
  // in order to be removed here.
  Sdk("OnTyBannerAdListener", "onBannerClosed");
  EXPECT_EQ(Made(),
            (Calls{{"call", "android.widget.FrameLayout", "removeView", {"@android.view.View"}}}));
}

TEST_F(SdkBridge, InterstitialAndVideosAreMadeOnTheGameThreadAndShownOnTheUiThread) {
  AdManager_Orvane& ads = AddAdManager();
  Made();
  ads.LoadInterstitial();
  ads.LoadRewardVideo();
  TessalyFullScreenVideo fullScreen("full-id");
  EXPECT_EQ(java->Calls().size(), 3u) << "all three objects exist before any UI-thread work";
  EXPECT_EQ(
      Made(),
      (Calls{{"new",
              kSdk + "TessalyInterstitial",
              "<init>",
              {kActivity, "'inter-id'", kListeners + "OnTyInterstitialAdListener"}},
             {"new",
              kSdk + "TessalyRewardVideo",
              "<init>",
              {kActivity, "'video-id'", kListeners + "OnTyRewardVideoAdListener"}},
             {"new",
              kSdk + "TessalyFullScreenVideo",
              "<init>",
              {kActivity, "'full-id'", "int 1", kListeners + "OnTyFullScreenVideoAdListener"}}}));

  // The interstitial is shown without a question, while both video kinds ask isReady first and
  // call show only on a yes. The two calls of a video must stay in that order.
  ads.interstitial->show();
  ads.rewardVideo->show();
  fullScreen.show();
  EXPECT_EQ(Made(), (Calls{{"call", kSdk + "TessalyInterstitial", "show", {}},
                           {"call", kSdk + "TessalyRewardVideo", "isReady", {}},
                           {"call", kSdk + "TessalyRewardVideo", "show", {}},
                           {"call", kSdk + "TessalyFullScreenVideo", "isReady", {}},
                           {"call", kSdk + "TessalyFullScreenVideo", "show", {}}}));
  // With no video ready the sequence stops after isReady. The message is a plain log line here: a
  // toast would have added makeText and show to the list.
  java->videoReady = false;
  fullScreen.show();
  EXPECT_EQ(Made(), (Calls{{"call", kSdk + "TessalyFullScreenVideo", "isReady", {}}}));
  EXPECT_TRUE(log.Contains("请先初始化广告"));
}

TEST_F(SdkBridge, SplashLoadsInAFrameLayoutOfItsOwnThatGoesWhenTheSplashEnds) {
  for (const char* end : {"onSplashDismissed", "onSplashLoadFailed", "onSplashClicked"}) {
    SCOPED_TRACE(end);
    AdManager_Orvane& ads = AddAdManager();
    Made();
    ads.LoadSplash();
    // The container is attached to the content view before the SDK gets it, so the splash loads
    // into a layout that is already on screen. The same container is passed to addView and to
    // loadSplashAd, but the record names classes and not instances: container and content view
    // both read as FrameLayout.
    EXPECT_EQ(
        Made(),
        (Calls{{"new", "android.widget.FrameLayout", "<init>", {kActivity}},
               {"field", "android.R$id", "content", {}},
               {"call", kActivity.substr(1), "findViewById", {"int 16908290"}},
               {"call", "android.widget.FrameLayout", "addView", {"@android.widget.FrameLayout"}},
               {"new", kSdk + "TessalySplash", "<init>", {}},
               {"call",
                kSdk + "TessalySplash",
                "loadSplashAd",
                {kActivity, "@android.widget.FrameLayout", "'splash-id'",
                 kListeners + "OnTySplashAdListener"}}}));
    EXPECT_TRUE(log.Contains("splash load posId = splash-id"));
    EXPECT_TRUE(log.Contains("加载开屏广告"));
    EXPECT_TRUE(log.Contains("====加载开屏广告===="));
    // Only the load failure carries a message; the other two endings are invoked with an empty
    // argument list.
    Sdk("OnTySplashAdListener", end,
        std::string(end) == "onSplashLoadFailed" ? engine::JavaArgs{std::string("x")}
                                                 : engine::JavaArgs{});
    // Each of the three endings must take the container away again, a click included, or it would
    // stay on top of the game's view.
    EXPECT_EQ(Made(), (Calls{{"call",
                              "android.widget.FrameLayout",
                              "removeView",
                              {"@android.widget.FrameLayout"}}}));
  }
}

TEST_F(SdkBridge, ToastIsShownOnTheUiThreadAndLogged) {
  AddAdManager();
  Made();
  ToastUtils::showToast("请先初始化");
  EXPECT_FALSE(log.Contains("请先初始化")) << "not before the UI thread runs it";
  EXPECT_EQ(
      Made(),
      (Calls{{"static", "android.widget.Toast", "makeText", {kActivity, "'请先初始化'", "int 0"}},
             {"call", "android.widget.Toast", "show", {}}}));
  EXPECT_TRUE(log.Contains("请先初始化"));
}

TEST_F(SdkBridge, ListenerLogLines) {
  // Toasts are logged when the UI thread shows them, after the listener's own lines.
  struct Case {
    const char* listener;
    const char* method;
    engine::JavaArgs args;
    // The whole log after the callback, in order; an extra line fails the case just as a missing
    // one does.
    std::vector<std::string> lines;
  };
  // A one-letter message makes its place in a line easy to see: the splash failure appends it
  // without a separator, giving "splash onSplashLoadFailedm", and the init failure leaves it out.
  const std::string msg = "m";
  const Case cases[] = {
      {"OnTyInitListener", "onSucceed", {}, {"=====初始化成功====="}},
      {"OnTyInitListener", "onFailed", {msg}, {"=====初始化失败====="}},
      {"OnTyBannerAdListener",
       "onBannerFailed",
       {msg},
       {"Banner onBannerLoadFailed:m", "onBannerLoadFailed：m"}},
      {"OnTyBannerAdListener", "onBannerClicked", {}, {"Banner Clicked"}},
      {"OnTyBannerAdListener", "onBannerClosed", {}, {"close Banner"}},
      {"OnTyInterstitialAdListener",
       "onInterstitialLoaded",
       {},
       {"interstitial loaded---", "插屏广告加载完毕"}},
      {"OnTyInterstitialAdListener",
       "onInterstitialLoadFailed",
       {msg},
       {"interstitial onInterstitialLoadFailed---：m"}},
      {"OnTyInterstitialAdListener", "onInterstitialClosed", {}, {"close interstitial"}},
      {"OnTyRewardVideoAdListener",
       "onVideoAdLoaded",
       {},
       {"-onVideoAdLoaded-", "视频广告加载完毕"}},
      {"OnTyRewardVideoAdListener", "onVideoAdShow", {}, {"-onVideoAdShow-"}},
      {"OnTyRewardVideoAdListener",
       "onVideoAdFailed",
       {msg},
       {"-onVideoAdFailed-：m", "onVideoAdFailed：m"}},
      {"OnTyRewardVideoAdListener", "onVideoAdClicked", {}, {"-onVideoAdClicked-"}},
      {"OnTyRewardVideoAdListener", "onVideoAdClosed", {}, {"-onVideoAdClosed-"}},
      {"OnTyFullScreenVideoAdListener", "onAdVideoBarClick", {}, {"-onAdVideoBarClick-"}},
      {"OnTyFullScreenVideoAdListener", "onVideoAdComplete", {true}, {"-onVideoAdComplete-:True"}},
      {"OnTyFullScreenVideoAdListener",
       "onVideoAdComplete",
       {false},
       {"-onVideoAdComplete-:False"}},
      {"OnTySplashAdListener", "onSplashDismissed", {}, {"splash clo loaded"}},
      {"OnTySplashAdListener", "onSplashLoadFailed", {msg}, {"splash onSplashLoadFailedm"}},
      {"OnTySplashAdListener", "onSplashClicked", {}, {"onSplashClicked"}},
  };
  // A listener can be invoked only once its ad object has been made, so one of each kind is
  // created first. RunUiThread is part of that, since the banner is constructed on the UI thread.
  AdManager_Orvane& ads = AddAdManager();
  ads.LoadBanner();
  ads.LoadInterstitial();
  ads.LoadRewardVideo();
  ads.LoadSplash();
  TessalyFullScreenVideo fullScreen("full-id");
  java->RunUiThread();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.listener) + "." + c.method);
    log.Clear();
    Sdk(c.listener, c.method, c.args);
    java->RunUiThread();
    EXPECT_EQ(log.Texts(), c.lines);
    // Runs what the callback left for the next frame, such as making the ad objects after an init
    // success. It comes after the comparison, so the lines this logs are cleared by the next case
    // instead of counting for this one.
    Step();
  }
}

TEST_F(SdkBridge, AMethodTheInterfaceDoesNotHaveIsAJavaException) {
  AddAdManager();
  // The real method is onSucceed. The name has to match exactly, and the exception reaches whoever
  // invokes the proxy instead of the call being dropped.
  EXPECT_THROW(java->Proxy("OnTyInitListener")->Invoke("onSucceeded", {}), engine::JavaException);
}

}  // namespace
