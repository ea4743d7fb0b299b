#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_object.h"
#include "sim/ad_screen.h"

namespace sim {

struct SimContext;

// The simulated closed advertising SDK, in the package of SimOptions::sdkPackage. It answers
// its listeners from its own thread after the mode's delays.
void RegisterSdkListeners(const std::shared_ptr<SimContext>& context);
void RegisterSdkEntry(const std::shared_ptr<SimContext>& context);
void RegisterSdkBanner(const std::shared_ptr<SimContext>& context);
void RegisterSdkFullScreenAds(const std::shared_ptr<SimContext>& context);
void RegisterSdkSplash(const std::shared_ptr<SimContext>& context);

// How a load request ends, by mode and initialisation state.
enum class LoadOutcome { Fill, Fail, Silent };
struct LoadAnswer {
  LoadOutcome outcome = LoadOutcome::Fill;
  double delay = 0;
  std::string message;  // why it failed
};
LoadAnswer AnswerLoad(const SimContext& context, double fillDelay);

// The advert shown for a kind of view.
AdVisual CreativeFor(AdKind kind);

// Throws the NullPointerException a Java SDK would give for a missing listener.
void RequireListener(const engine::JavaRef& listener, const std::string& where);

}  // namespace sim
