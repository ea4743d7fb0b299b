#pragma once

#include "engine/core/log.h"

namespace fuzz {

// Refusals are what most inputs produce: keep them off standard error so the fuzzer's own
// output stays readable and its speed is not spent on writing lines.
inline void QuietLog() {
  engine::SetLogToStderr(false);
  engine::SetLogListener(nullptr);
}

}  // namespace fuzz
