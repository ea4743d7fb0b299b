/*
 * Parses one line of text into a ControlCommand and carries nothing out. The line is trimmed, its
 * first word picks the branch, and the trimmed remainder is checked as that verb's arguments. The
 * result holds either a command or an error text, so a caller can test the command alone. Verbs
 * are matched exactly, in lower case.
 */
#include "apps/desktop/control_command.h"
#include "apps/desktop/parse_number.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

std::string_view Trim(std::string_view text) {
  // '\r' counts as blank so that lines ending in CR LF parse like the others: std::getline takes
  // off only the '\n'.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Splits off the first word; `rest` keeps the remainder, trimmed (a path may hold spaces).
std::string_view FirstWord(std::string_view line, std::string_view& rest) {
  // Expects a line without leading blanks, or the word would come out empty. "dump my file.json"
  // gives "dump" with rest "my file.json". When there is no blank, substr(0, npos) is the whole
  // line and rest is empty.
  const size_t space = line.find_first_of(" \t");
  const std::string_view word = line.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
  return word;
}

ControlCommandResult Error(std::string text) {
  return {std::nullopt, std::move(text)};
}

ControlCommandResult ParsePointer(ScriptEvent::Kind kind, std::string_view verb,
                                  std::string_view rest) {
  std::string_view tail;
  const std::string_view xText = FirstWord(rest, tail);
  const auto x = ParseNumber<float>(xText);
  const auto y = ParseNumber<float>(tail);
  // Both numbers are tested before they are read, and NaN or infinity is refused so that it does
  // not reach the event's position.
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
    return Error(std::string(verb) + " wants X Y in screen pixels, got '" + std::string(rest) +
                 "'");
  }
  ControlCommand command{ControlCommand::Kind::Input};
  command.input.kind = kind;
  command.input.position = {*x, *y};
  return {command, {}};
}

}  // namespace

ControlCommandResult ParseControlCommand(std::string_view line) {
  std::string_view rest;
  const std::string_view verb = FirstWord(Trim(line), rest);
  if (verb == "step") {
    // With a bare "step", rest is empty; the count has no default of one frame.
    const auto frames = ParseNumber<int64_t>(rest);
    if (!frames || *frames < 1) {
      return Error("step wants a whole number of frames >= 1, got '" + std::string(rest) + "'");
    }
    ControlCommand command{ControlCommand::Kind::Step};
    command.frames = *frames;
    return {command, {}};
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    const auto kind = verb == "down"   ? ScriptEvent::Kind::Down
                      : verb == "move" ? ScriptEvent::Kind::Move
                                       : ScriptEvent::Kind::Up;
    return ParsePointer(kind, verb, rest);
  }
  if (verb == "key") {
    if (rest != "back" && rest != "home") {
      return Error("key wants back or home, got '" + std::string(rest) + "'");
    }
    ControlCommand command{ControlCommand::Kind::Input};
    command.input.kind = rest == "back" ? ScriptEvent::Kind::KeyBack : ScriptEvent::Kind::KeyHome;
    return {command, {}};
  }
  if (verb == "dump" || verb == "shot") {
    if (rest.empty()) {
      return Error(std::string(verb) + " wants a file path");
    }
    ControlCommand command{verb == "dump" ? ControlCommand::Kind::Dump
                                          : ControlCommand::Kind::Shot};
    command.path = std::string(rest);
    return {command, {}};
  }
  if (verb == "frame" || verb == "quit") {
    // Text after these verbs is an error rather than ignored, so "quit now" does not quit.
    if (!rest.empty()) {
      return Error(std::string(verb) + " takes nothing after it");
    }
    return {
        ControlCommand{verb == "frame" ? ControlCommand::Kind::Frame : ControlCommand::Kind::Quit},
        {}};
  }
  return Error("unknown command '" + std::string(verb) +
               "' (step, down, move, up, key, dump, shot, frame, quit)");
}

}  // namespace app
