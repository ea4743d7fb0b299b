#include "engine/core/json_file.h"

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
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    LogError("Malformed JSON in " + what + " at line " + std::to_string(line) + ", column " +
             std::to_string(column) + ": " + Reason(e.what()));
    return std::nullopt;
  }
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
