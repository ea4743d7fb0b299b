#pragma once

#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace test {

// Collects the platform log while alive (and keeps standard error quiet), so tests can assert
// on "a clear log line". One at a time: the log has a single listener.
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogToStderr(false);
    engine::SetLogListener([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    engine::SetLogListener(nullptr);
    engine::SetLogToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // True if some line contains every one of the fragments.
  bool Contains(std::initializer_list<std::string_view> fragments) const {
    for (const Line& line : Lines()) {
      bool all = true;
      for (std::string_view fragment : fragments) {
        all = all && line.text.find(fragment) != std::string::npos;
      }
      if (all) {
        return true;
      }
    }
    return false;
  }
  bool Contains(std::string_view fragment) const { return Contains({fragment}); }
  std::size_t ErrorCount() const {
    std::size_t count = 0;
    for (const Line& line : Lines()) {
      count += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    return count;
  }
  // The text of every line, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : Lines()) {
      texts.push_back(line.text);
    }
    return texts;
  }
  // The text of every error line, in order.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const Line& line : Lines()) {
      if (line.level == engine::LogLevel::Error) {
        errors.push_back(line.text);
      }
    }
    return errors;
  }
  // The last line's text, or "no log" before any line: for failure messages.
  std::string Last() const {
    const std::vector<Line> lines = Lines();
    return lines.empty() ? "no log" : lines.back().text;
  }
  std::string Text() const {
    std::string all;
    for (const Line& line : Lines()) {
      all += line.text + "\n";
    }
    return all;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace test
