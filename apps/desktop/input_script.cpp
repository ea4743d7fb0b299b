/*
 * Parses a text of timed pointer and key events and hands them out frame by frame. Each line is
 * split into words and turned into one event; the first malformed line discards what was parsed so
 * far and returns an error instead. The finished list is sorted by frame, which the player relies
 * on, as it walks the list with a single index that only moves forward.
 */
#include "apps/desktop/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// The words are views into `line`, so its text must outlive them. Counting '\r' as a separator
// makes files with CRLF line ends parse the same.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
      ++i;
    }
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      ++i;
    }
    if (i > start) {
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Leftover characters are an error, so "12x" is refused rather than read as 12.
  if (ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

// Returns an error text, or empty with `event` filled.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptEvent& event) {
  // Needs at least one word; the caller skips blank lines before calling.
  const auto frame = ParseNumber<int64_t>(words[0]);
  if (!frame || *frame < 1) {
    return "frame '" + std::string(words[0]) + "' is not a whole number >= 1";
  }
  event.frame = *frame;
  if (words.size() < 2) {
    return "missing event after the frame (down, move, up or key)";
  }
  const std::string_view verb = words[1];
  if (verb == "key") {
    if (words.size() != 3) {
      return "expected 'FRAME key back' or 'FRAME key home'";
    }
    if (words[2] == "back") {
      event.kind = ScriptEvent::Kind::KeyBack;
    } else if (words[2] == "home") {
      event.kind = ScriptEvent::Kind::KeyHome;
    } else {
      return "unknown key '" + std::string(words[2]) + "' (back or home)";
    }
    return {};
  }
  if (verb == "down") {
    event.kind = ScriptEvent::Kind::Down;
  } else if (verb == "move") {
    event.kind = ScriptEvent::Kind::Move;
  } else if (verb == "up") {
    event.kind = ScriptEvent::Kind::Up;
  } else {
    return "unknown event '" + std::string(verb) + "' (down, move, up or key)";
  }
  if (words.size() != 4) {
    return "expected 'FRAME " + std::string(verb) + " X Y'";
  }
  const auto x = ParseNumber<float>(words[2]);
  const auto y = ParseNumber<float>(words[3]);
  // from_chars also accepts "inf" and "nan" for floats, hence the finite check.
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
    return "X and Y must be numbers (screen pixels)";
  }
  event.position = {*x, *y};
  return {};
}

}  // namespace

InputScriptResult ParseInputScript(std::string_view text, std::string_view sourceName) {
  std::vector<ScriptEvent> events;
  int lineNumber = 0;
  size_t start = 0;
  // The bound is inclusive, so a text ending in a newline yields one last empty line, which is
  // skipped. For the 9 characters of "1 up 2 3\n", start goes 0, 9, 10 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    const auto words = SplitWords(line);
    if (words.empty() || words[0].starts_with('#')) {
      continue;
    }
    ScriptEvent event;
    if (std::string error = ParseLine(words, event); !error.empty()) {
      return {std::nullopt, std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                                error + " in '" + std::string(line) + "'"};
    }
    events.push_back(event);
  }
  // The sort must be stable: a down and an up both written for frame 12 keep their file order.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return {std::move(events), {}};
}

InputScriptResult ReadInputScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return {std::nullopt, path + ": cannot read the input script"};
  }
  std::ostringstream text;
  text << file.rdbuf();
  // The temporary string lives until the call returns, and the events hold no views into it.
  return ParseInputScript(text.str(), path);
}

std::vector<ScriptEvent> ScriptPlayer::EventsFor(int64_t frame) {
  // If frame 5 is asked for right after frame 3, the events of frame 4 are dropped, not delivered
  // late.
  while (next_ < events_.size() && events_[next_].frame < frame) {
    ++next_;  // frames already passed
  }
  std::vector<ScriptEvent> due;
  while (next_ < events_.size() && events_[next_].frame == frame) {
    due.push_back(events_[next_++]);
  }
  return due;
}

}  // namespace app
