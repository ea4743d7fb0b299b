// Any text as an --input script: a clear error or events in frame order, never a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apps/desktop/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::InputScriptResult result = app::ParseInputScript(text, "fuzz.txt");
  if (result.events.has_value() == !result.error.empty()) {
    __builtin_trap();  // exactly one of the two
  }
  if (!result.events) {
    return 0;
  }
  const auto& events = *result.events;
  if (!std::is_sorted(events.begin(), events.end(),
                      [](const auto& a, const auto& b) { return a.frame < b.frame; })) {
    __builtin_trap();
  }
  // The player hands every event out once, in order.
  app::ScriptPlayer player(events);
  size_t handed = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (i == 0 || events[i].frame != events[i - 1].frame) {
      handed += player.EventsFor(events[i].frame).size();
    }
  }
  if (handed != events.size()) {
    __builtin_trap();
  }
  return 0;
}
