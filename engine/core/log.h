#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// The platform log: every line goes to standard error and, once SetLogFile succeeded, to that
// file too. Thread-safe (the simulated SDK logs from its own thread).
void Log(std::string_view text);
void LogError(std::string_view text);

// Opens (truncates) the log file; false with an error line if it cannot be opened.
bool SetLogFile(const std::filesystem::path& path);
void CloseLogFile();

// Tests and tools observe the log through one listener (nullptr removes it). The listener is
// called after the line was written, under the log's lock: it must not log itself.
using LogListener = std::function<void(LogLevel, std::string_view)>;
void SetLogListener(LogListener listener);

// Quiet mode keeps standard error clean in unit tests; the file and listener still get lines.
void SetLogToStderr(bool enabled);

}  // namespace engine
