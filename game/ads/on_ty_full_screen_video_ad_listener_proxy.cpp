/*
 * Registers handlers that report what happened to a full-screen video, each with a log line. A
 * load and a failure also raise a toast. No handler uses context_ or changes the game's state, so
 * none of them captures the proxy.
 */
#include "game/ads/on_ty_full_screen_video_ad_listener_proxy.h"

#include "game/ads/java_value_cast.h"
#include "game/ads/log_utils.h"
#include "game/ads/sdk_names.h"
#include "game/ads/toast_utils.h"

OnTyFullScreenVideoAdListenerProxy::OnTyFullScreenVideoAdListenerProxy(
    std::shared_ptr<TessalyContext> context)
    : ListenerProxy(std::move(context), SdkListener("OnTyFullScreenVideoAdListener")) {
  On("onVideoAdLoaded", [](const engine::JavaArgs&) {
    ToastUtils::showToast("视频广告加载完毕");
    LogUtils::print("-onVideoAdLoaded-");
  });
  On("onVideoAdShow", [](const engine::JavaArgs&) { LogUtils::print("-onVideoAdShow-"); });
  On("onVideoAdFailed", [](const engine::JavaArgs& args) {
    const std::string message = JavaStringArg(args, 0, "onVideoAdFailed message");
    ToastUtils::showToast("onVideoAdFailed：" + message);
    LogUtils::print("-onVideoAdFailed-：" + message);
  });
  On("onVideoAdClosed", [](const engine::JavaArgs&) { LogUtils::print("-onVideoAdClosed-"); });
  On("onAdVideoBarClick", [](const engine::JavaArgs&) { LogUtils::print("-onAdVideoBarClick-"); });
  On("onVideoAdComplete", [](const engine::JavaArgs& args) {
    // The flag is logged as a word: true gives "-onVideoAdComplete-:True", false gives
    // "-onVideoAdComplete-:False".
    const bool skip = JavaBoolArg(args, 0, "onVideoAdComplete skip");
    LogUtils::print(std::string("-onVideoAdComplete-:") + (skip ? "True" : "False"));
  });
}
