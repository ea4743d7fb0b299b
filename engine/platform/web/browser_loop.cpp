/*
 * Hands a C++ frame function to the browser's animation loop and C++ addresses to the page's
 * script.
 */
#include "engine/platform/web/browser_loop.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <utility>

namespace engine {

namespace {

EM_JS(void, SetModuleEntry, (const char* name, uint32_t address),
      { Module[UTF8ToString(name)] = address; });

void CallFrame(void* frame) {
  (*static_cast<std::function<void()>*>(frame))();
}

}  // namespace

void RunEveryAnimationFrame(std::function<void()> frame) {
  // Released never: the loop runs as long as the page.
  auto* kept = new std::function<void()>(std::move(frame));
  // A rate of 0 selects requestAnimationFrame; EM_FALSE makes this call return instead of
  // unwinding the caller's stack.
  emscripten_set_main_loop_arg(&CallFrame, kept, 0, EM_FALSE);
}

void PublishToPage(const std::string& name, const void* address) {
  SetModuleEntry(name.c_str(), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)));
}

}  // namespace engine
