#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "game/ads/ad_manager_orvane.h"
#include "tests/support/game_world_test.h"
#include "tests/support/recording_java_bridge.h"

// A game world that runs "on Android": the recording bridge stands in for the Java side.
// Without a scene it holds nothing; StartScene loads the main scene (the ad manager) or the
// host scene (the reward receiver).
class AdsTest : public test::GameWorldTest {
 protected:
  AdsTest() : java(std::make_shared<test::RecordingJavaBridge>()) { world->SetJava(java); }
  // A Java call the bridge refused ends its operation with only a log line: none may happen.
  void TearDown() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }

  // The scene, past the start-up notice.
  void StartScene(const std::string& name) {
    ASSERT_TRUE(world->LoadScene("scenes/" + name));
    Step();
    StepSeconds(2.1f);
  }

  // An ad manager of its own, on a bare world; its fields are set before its creation call, as
  // a scene's are.
  AdManager_Orvane& AddAdManager() {
    engine::SceneObject& object = world->CreateObject("Ads");
    object.SetActive(false);
    auto& ads = object.AddComponent<AdManager_Orvane>();
    ads.bannerId = "banner-id";
    ads.InterId = "inter-id";
    ads.VideoId = "video-id";
    ads.SplashId = "splash-id";
    ads.AppId = "app-id";
    object.SetActive(true);
    return ads;
  }

  // What the SDK does on its own thread, called here on the test's.
  void Sdk(const std::string& listener, const std::string& method, engine::JavaArgs args = {}) {
    auto proxy = java->Proxy(listener);
    ASSERT_NE(proxy, nullptr) << "no " << listener;
    proxy->Invoke(method, args);
  }

  // The SDK reports its initialisation; the ad objects are made in the next frame.
  void SdkInitialised() {
    Sdk("OnTyInitListener", "onSucceed");
    Step();
  }

  void StepGameSeconds(float seconds, float dt = 0.5f) {
    for (float t = 0.0f; t < seconds; t += dt) {
      world->Step(dt);
    }
  }

  void PressKey(engine::Key key) {
    world->Input().FeedKeyDown(key);
    Step();
    Step(2);  // shows take effect a frame after the load
  }

  std::shared_ptr<test::RecordingJavaBridge> java;
};
