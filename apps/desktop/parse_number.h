#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

// The whole of `text` as a number of type T, or nothing when it is not one, leaves a rest or
// does not fit.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace app
