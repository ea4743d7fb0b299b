/*
 * Forwards each text unchanged to the engine's log.
 */
#include "game/ads/log_utils.h"

#include "engine/core/log.h"

void LogUtils::print(const std::string& text) {
  engine::Log(text);
}
