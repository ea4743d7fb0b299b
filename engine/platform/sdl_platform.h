#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/glx_region_present.h"
#include "engine/platform/platform.h"

namespace engine {

// Both backends: a real window, or SDL's offscreen driver whose "window" is an EGL pbuffer of
// the requested size (Mesa llvmpipe; no display server needed). The GL is identical.
class SdlPlatform final : public Platform {
 public:
  // Check Ready() after construction; on failure the reason was logged.
  explicit SdlPlatform(const PlatformOptions& options);
  ~SdlPlatform() override;

  bool Ready() const { return context_ != nullptr; }

  bool PollEvents(Input& input, Screen& screen) override;
  void InjectPointer(PointerAction action, glm::vec2 topLeftPixels) override;
  void InjectBackKey() override { injectedBack_ = true; }
  void InjectHomeKey() override { injectedHome_ = true; }
  void Present() override;
  bool KeepsBackBuffer() const override { return headless_ || regionPresent_.Available(); }
  void PresentRegions(std::span<const ScreenRegion> regions) override;
  void WaitForEvents(double timeoutSeconds) override;
  void Wake() override;
  double RefreshInterval() const override;
  glm::ivec2 DrawableSize() const override;
  float Dpi() const override { return dpi_; }
  bool Headless() const override { return headless_; }
  double Seconds() const override;

 private:
  struct InjectedPointer {
    PointerAction action;
    glm::vec2 topLeft;
  };

  void HandleEvent(const SDL_Event& event, Input& input, bool& keepRunning);
  // Window coordinates (points, top-left) to drawable pixels with the origin bottom-left.
  glm::vec2 FromWindowPoint(float x, float y) const;
  glm::vec2 FromTopLeftPixels(glm::vec2 p) const;

  bool headless_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlxRegionPresent regionPresent_;
  bool presentedOnce_ = false;
  float dpi_ = 0;
  SDL_FingerID primaryFinger_ = 0;
  bool fingerActive_ = false;
  std::vector<InjectedPointer> injected_;
  bool injectedBack_ = false;
  bool injectedHome_ = false;
};

}  // namespace engine
