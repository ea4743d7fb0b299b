#include "engine/core/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// nlohmann's message starts "[json.exception.parse_error.101] parse error at line 3, column
// 7: "; keep the reason only, the position is reported separately.
std::string Reason(const std::string& what) {
  const auto column = what.find("column");
  const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Logs the reason with the line and column of byte `at` of `text`.
void LogMalformed(const std::string& text, const std::string& what, std::size_t at,
                  const std::string& reason) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < std::min(at, text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  LogError("Malformed JSON in " + what + " at line " + std::to_string(line) + ", column " +
           std::to_string(column) + ": " + reason);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        const std::string& what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("Cannot read " + what + " (" + file.string() + ")");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& what) {
  try {
    // Comments are allowed: templates are authored by hand.
    return nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    LogMalformed(text, what, e.byte == 0 ? 0 : e.byte - 1, Reason(e.what()));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("number overflow parsing '1e999'") carries no position:
    // it is found by its text.
    const std::string message = e.what();
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    std::size_t at = text.size();
    if (open != std::string::npos && close > open) {
      at = std::min(text.find(message.substr(open + 1, close - open - 1)), text.size());
    }
    LogMalformed(text, what, at, message.substr(message.find(']') + 2));
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           const std::string& what) {
  std::optional<std::string> text = ReadTextFile(file, what);
  if (!text) {
    return std::nullopt;
  }
  return ParseJson(*text, what);
}

}  // namespace engine
