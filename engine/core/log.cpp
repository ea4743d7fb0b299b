/*
 * Sends each line to standard error, the log file and the listener, whichever are set. All three
 * live in one static LogSink, whose mutex covers both writing and changing the settings.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

namespace engine {
namespace {

// The process-wide log sink (the one piece of global state the engine keeps besides the
// current world).
struct LogSink {
  std::mutex mutex;
  std::ofstream file;
  LogListener listener;
  bool toStderr = true;
};

// Built on first use, so logging also works during static initialisation.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}

void Write(LogLevel level, std::string_view text) {
  LogSink& sink = Sink();
  std::lock_guard lock(sink.mutex);
  std::string line = level == LogLevel::Error ? "ERROR: " : "";
  line.append(text);
  line.push_back('\n');
  if (sink.toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (sink.file.is_open()) {
    sink.file << line;
    sink.file.flush();
  }
  if (sink.listener) {
    // The listener gets the bare text, without the "ERROR: " prefix or the newline.
    sink.listener(level, text);
  }
}

}  // namespace

void Log(std::string_view text) {
  Write(LogLevel::Info, text);
}

void LogError(std::string_view text) {
  Write(LogLevel::Error, text);
}

bool SetLogFile(const std::filesystem::path& path) {
  {
    // The lock ends with this block because LogError below takes the same non-recursive mutex.
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    sink.file.close();
    sink.file.open(path, std::ios::out | std::ios::trunc);
    if (sink.file.is_open()) {
      return true;
    }
  }
  LogError("Cannot open log file '" + path.string() + "'");
  return false;
}

void CloseLogFile() {
  LogSink& sink = Sink();
  std::lock_guard lock(sink.mutex);
  sink.file.close();
}

void SetLogListener(LogListener listener) {
  LogSink& sink = Sink();
  std::lock_guard lock(sink.mutex);
  sink.listener = std::move(listener);
}

void SetLogToStderr(bool enabled) {
  LogSink& sink = Sink();
  std::lock_guard lock(sink.mutex);
  sink.toStderr = enabled;
}

}  // namespace engine
