/*
 * Runs the SDK's ads from one component. OnCreate makes it the current manager, takes the shared
 * context and initialises the SDK; Tick then times banners and handles keys. IsShowBanner is the
 * banner gate: LoadBanner closes it, while InitAd and the delayed ReStartBanner open it again.
 * Interstitials and rewarded videos are held as placement objects that the load methods create and
 * the show methods use. A rewarded video stops game time, and each of its three outcome handlers
 * starts it again.
 */
#include "game/ads/ad_manager_orvane.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "game/ads/back_key.h"
#include "game/ads/log_utils.h"
#include "game/ads/on_ty_init_listener_proxy.h"
#include "game/ads/sdk_names.h"
#include "game/ads/tessaly_splash.h"
#include "game/ads/toast_utils.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/ui_root.h"

engine::Ref<AdManager_Orvane> AdManager_Orvane::Instence_;

namespace {
constexpr float kBannerSeconds = 120.0f;
constexpr double kBannerRestartSeconds = 30.0;

// A placement not yet created is written as null, so its key is still present in the dump.
template <class Bridge>
nlohmann::json PlacementJson(const std::unique_ptr<Bridge>& bridge) {
  return bridge ? nlohmann::json{{"posId", bridge->posId}} : nlohmann::json(nullptr);
}
}  // namespace

void AdManager_Orvane::Describe(engine::TypeBuilder<AdManager_Orvane>& type) {
  type.Field("bannerId", &AdManager_Orvane::bannerId)
      .Field("InterId", &AdManager_Orvane::InterId)
      .Field("VideoId", &AdManager_Orvane::VideoId)
      .Field("SplashId", &AdManager_Orvane::SplashId)
      .Field("AppId", &AdManager_Orvane::AppId)
      .RuntimeField("IsShowBanner", &AdManager_Orvane::IsShowBanner)
      .Field("InterShowCount", &AdManager_Orvane::InterShowCount)
      .Field("BeBugAd", &AdManager_Orvane::BeBugAd)
      .RuntimeField("IsShowInter", &AdManager_Orvane::IsShowInter)
      .RuntimeField("BannerTimer", &AdManager_Orvane::BannerTimer)
      .DumpExtra([](const AdManager_Orvane& self, nlohmann::json& entry) {
        nlohmann::json& fields = entry["fields"];
        fields["adContext"] = self.adContext != nullptr;
        fields["banner"] = PlacementJson(self.banner);
        fields["interstitial"] = PlacementJson(self.interstitial);
        fields["rewardVideo"] = PlacementJson(self.rewardVideo);
        // Callbacks have no JSON form, so only their number is dumped.
        fields["VideoShowFail"] = {{"listeners", self.VideoShowFail.ListenerCount()}};
        fields["VideoShowSuccess"] = {{"listeners", self.VideoShowSuccess.ListenerCount()}};
      })
      .Operation("InitSDK", &AdManager_Orvane::InitSDK)
      .Operation("InitAd", &AdManager_Orvane::InitAd)
      .Operation("LoadBanner", &AdManager_Orvane::LoadBanner)
      .Operation("ReStartLoadBanner", &AdManager_Orvane::ReStartLoadBanner)
      .Operation("LoadSplash", &AdManager_Orvane::LoadSplash)
      .Operation("LoadInterstitial", &AdManager_Orvane::LoadInterstitial)
      .Operation("ShowInterstitial", &AdManager_Orvane::ShowInterstitial)
      .Operation("LoadRewardVideo", &AdManager_Orvane::LoadRewardVideo)
      .Operation("ShowRewardVideo", &AdManager_Orvane::ShowRewardVideo)
      .Operation("ShowVideoSuccessReward", &AdManager_Orvane::ShowVideoSuccessReward)
      .Operation("ShowVideoFialReward", &AdManager_Orvane::ShowVideoFialReward);
}

void AdManager_Orvane::OnCreate() {
  Instence_ = this;
  // Must come before InitSDK, which dereferences adContext.
  adContext = TessalyContext::Instance();
  InitSDK();
  IsShowBanner = true;
}

void AdManager_Orvane::InitSDK() {
  engine::Log("======InitSDK=========");
  engine::JavaBridge* java = adContext->Java();
  if (java == nullptr) {
    return;
  }
  auto listener = std::make_shared<OnTyInitListenerProxy>(adContext);
  java->CallStatic(SdkClass("TessalySDK"), "init",
                   {adContext->GetActivity(), AppId, NewJavaListener(*adContext, listener)});
}

void AdManager_Orvane::OnStart() {
  GetWorld().DontDestroyOnLoad(Owner());
  // Fresh signals drop listeners added before the start, so a video requested earlier would lose
  // its outcome handlers here.
  VideoShowFail = Signal{};
  VideoShowSuccess = Signal{};
}

void AdManager_Orvane::InitAd() {
  // Opens the gate without resetting BannerTimer, so time already counted still stands.
  IsShowBanner = true;
  LoadInterstitial();
  LoadRewardVideo();
}

void AdManager_Orvane::Tick() {
  engine::World& world = GetWorld();
  // Only the banner timer waits for a banner to be closed; the keys are handled every frame.
  if (Instence_->IsShowBanner) {
    BannerTimer += world.DeltaTime();
    // While BeBugAd is set the timer keeps growing but loads nothing; once the flag is cleared, a
    // timer already past 120 loads a banner on the next tick.
    if (BannerTimer > kBannerSeconds && !Instence_->BeBugAd) {
      Instence_->LoadBanner();
      BannerTimer = 0.0f;
    }
  }
  if (world.Java() == nullptr || !world.Input().KeyDown(engine::Key::Back)) {
    return;
  }
  // The callback runs, if at all, before this call returns, so capturing the local reference is
  // enough.
  GoBackFromCurrentWindow([&world] { world.Quit(); });
  if (world.Input().KeyDown(engine::Key::Home)) {
    world.Quit();
  }
}

void AdManager_Orvane::LoadBanner() {
  if (!IsShowBanner) {
    return;
  }
  engine::Log("=====加载Banner======");
  banner = std::make_unique<TessalyBanner>(bannerId);
  banner->loadBanner();
  // Closes the gate, which also stops the timer in Tick. After ReStartLoadBanner the next timed
  // banner needs the 30 second wait and then more than 120 seconds of counting.
  IsShowBanner = false;
}

void AdManager_Orvane::ReStartLoadBanner() {
  StartRoutine(ReStartBanner());
}

engine::Routine AdManager_Orvane::ReStartBanner() {
  // The routine is suspended here while frames go on, and the gate keeps its old value until the
  // wait ends.
  co_await engine::Wait(kBannerRestartSeconds);
  IsShowBanner = true;
}

void AdManager_Orvane::LoadSplash() {
  LogUtils::print("加载开屏广告");
  engine::Log("====加载开屏广告====");
  // Kept by nobody: the splash's listener, held by the SDK, keeps what it needs.
  TessalySplash splash(SplashId);
}

void AdManager_Orvane::LoadInterstitial() {
  interstitial = std::make_unique<TessalyInterstitial>(InterId);
}

void AdManager_Orvane::ShowInterstitial() {
  // With no placement yet, this call only creates one and shows a toast; it does not count towards
  // the pacing below.
  if (!interstitial) {
    LoadInterstitial();
    ToastUtils::showToast("请先初始化");
    return;
  }
  ++IsShowInter;
  // With InterShowCount at 3, the first two calls only count; the third shows the ad and resets
  // the count to 0. A value of 1 or less shows one on every call.
  if (IsShowInter >= InterShowCount) {
    interstitial->show();
    IsShowInter = 0;
  }
}

void AdManager_Orvane::LoadRewardVideo() {
  rewardVideo = std::make_unique<TessalyRewardVideo>(VideoId);
}

void AdManager_Orvane::ShowRewardVideo(std::string VideoType) {
  // Returns before game time is stopped, since no outcome would come to start it again.
  if (!rewardVideo) {
    LoadRewardVideo();
    ToastUtils::showToast("请先初始化");
    return;
  }
  GetWorld().SetTimeScale(0.0f);
  // Handlers are replaced, not added: otherwise an outcome would also run those of earlier
  // requests, and a reward could be granted twice. VideoType is captured by copy because the
  // listeners outlive this call.
  VideoShowSuccess.RemoveAllListeners();
  VideoShowSuccess.AddListener([this, VideoType] { ShowVideoSuccessReward(VideoType); });
  VideoShowFail.RemoveAllListeners();
  VideoShowFail.AddListener([this, VideoType] { ShowVideoFialReward(VideoType); });
  rewardVideo->show();
}

void AdManager_Orvane::ShowVideoSuccessReward(std::string VideoType) {
  // Time resumes for every kind, but only "OpenGame" grants something: the windows close and the
  // game chosen in UIRoot is announced.
  GetWorld().SetTimeScale(1.0f);
  if (VideoType == "OpenGame") {
    UIRoot::CloseAll();
    EventDispatcher::SendEvent(EventName::GameSelect,
                               engine::Args{UIRoot::Instence_->ChosseEnsureGameId});
  }
}

void AdManager_Orvane::ShowVideoFialReward(std::string VideoType) {
  GetWorld().SetTimeScale(1.0f);
  engine::Log("=====视频失败====" + VideoType);
}

void AdManager_Orvane::ShowVideoNoOutcome() {
  GetWorld().SetTimeScale(1.0f);
}
