#pragma once

#include <span>

#include "engine/platform/platform.h"

namespace engine {

// Shows regions of a GLX window's back buffer on screen without swapping it away
// (GLX_MESA_copy_sub_buffer), so the back buffer keeps the frame and only what changed is drawn
// and sent to the X server. Taken only on Mesa's software rasteriser: there the alternative, a
// kept frame copied whole into a fresh back buffer every frame, costs more than all the drawing
// of a small change; a GPU does that copy for nothing and swaps without tearing.
class GlxRegionPresent {
 public:
  // Unavailable unless the current context is GLX, with the extension, on a software rasteriser.
  static GlxRegionPresent ForCurrentContext();

  bool Available() const { return copy_ != nullptr; }
  // Copies each region (pixels, origin bottom-left) from the back buffer to the window.
  void Present(std::span<const ScreenRegion> regions) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                 int height);
  CopySubBuffer copy_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace engine
