/*
 * Turns a captured exception into one log line, rethrowing it to reach its message; types outside
 * std::exception keep the "unknown exception" text.
 */
#include "engine/core/guard.h"

#include "engine/core/log.h"

namespace engine {

void LogGuardedException(const std::string& what, std::exception_ptr error) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  LogError("Exception in " + what + ": " + message);
}

}  // namespace engine
