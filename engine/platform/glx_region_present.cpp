/*
 * Decides once, for the GL context current at the time, whether changed regions can be copied to
 * the window, and then does the copying. ForCurrentContext looks up the GLX functions at run time
 * in the library already loaded, and each check that fails returns the object with no copy
 * function, which Available reports. Display and drawable are captured along with the function, so
 * the object stays bound to that window even if another context becomes current.
 */
#include "engine/platform/glx_region_present.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"

namespace engine {

namespace {

constexpr int kGlxScreen = 0x800C;  // glXQueryContext attribute (GLX 1.3)

bool SoftwareRasteriser() {
  const std::string name = gl::CurrentRendererName();
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("swrast") != std::string::npos;
}

// Matches whole space-separated words, since a plain search would also accept a longer extension
// name that merely begins with the wanted one. A null list contains nothing.
bool HasWord(const char* list, std::string_view word) {
  if (list == nullptr) {
    return false;
  }
  const std::string_view text(list);
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == ' ';
    const bool ends = at + word.size() == text.size() || text[at + word.size()] == ' ';
    if (starts && ends) {
      return true;
    }
  }
  return false;
}

}  // namespace

GlxRegionPresent GlxRegionPresent::ForCurrentContext() {
  GlxRegionPresent present;
  if (!SoftwareRasteriser()) {
    return present;
  }
  // SDL loaded libGL for a GLX context; for an EGL one it is not there and nothing is loaded.
  void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return present;
  }
  using GetContext = void* (*)();
  using GetDisplay = void* (*)();
  using GetDrawable = unsigned long (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensions = const char* (*)(void*, int);
  using GetProcAddress = void* (*)(const unsigned char*);
  const auto getContext = reinterpret_cast<GetContext>(dlsym(library, "glXGetCurrentContext"));
  const auto getDisplay = reinterpret_cast<GetDisplay>(dlsym(library, "glXGetCurrentDisplay"));
  const auto getDrawable = reinterpret_cast<GetDrawable>(dlsym(library, "glXGetCurrentDrawable"));
  const auto queryContext = reinterpret_cast<QueryContext>(dlsym(library, "glXQueryContext"));
  const auto queryExtensions =
      reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
  const auto getProc = reinterpret_cast<GetProcAddress>(dlsym(library, "glXGetProcAddressARB"));
  dlclose(library);  // SDL still holds it
  if (!getContext || !getDisplay || !getDrawable || !queryContext || !queryExtensions || !getProc) {
    return present;
  }
  void* context = getContext();
  void* display = getDisplay();
  const unsigned long drawable = getDrawable();
  int screen = 0;
  // The order matters: the handles are checked before they are passed on, and glXQueryContext,
  // which returns 0 on success, fills in `screen` before the extension query uses it.
  if (context == nullptr || display == nullptr || drawable == 0 ||
      queryContext(display, context, kGlxScreen, &screen) != 0 ||
      !HasWord(queryExtensions(display, screen), "GLX_MESA_copy_sub_buffer")) {
    return present;
  }
  // Looked up only after the extension string confirmed support, because glXGetProcAddressARB may
  // return a non-null pointer for a function the driver does not support.
  present.copy_ = reinterpret_cast<CopySubBuffer>(
      getProc(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
  present.display_ = display;
  present.drawable_ = drawable;
  if (present.copy_ != nullptr) {
    Log("Platform: frames are shown by copying the regions that changed (software rasteriser)");
  }
  return present;
}

// Call only when Available() is true: copy_ is used without a check. Regions with no area are
// skipped, and an empty span does nothing.
void GlxRegionPresent::Present(std::span<const ScreenRegion> regions) const {
  for (const ScreenRegion& r : regions) {
    if (r.width > 0 && r.height > 0) {
      copy_(display_, drawable_, r.x, r.y, r.width, r.height);
    }
  }
}

}  // namespace engine
