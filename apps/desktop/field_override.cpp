#include "apps/desktop/field_override.h"

#include <cstdint>

namespace app {
namespace {

// A value becomes a text field's text or a JSON string, and every later writer of it (the log,
// the inspector dump) needs well-formed UTF-8: a command line may carry any bytes.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) {
      return false;
    }
    uint32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < kShortest[length] || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
      return false;  // overlong, beyond Unicode, or a surrogate
    }
    i += length;
  }
  return true;
}

}  // namespace

FieldOverrideResult ParseFieldOverride(std::string_view text) {
  const auto fail = [&](std::string why) {
    return FieldOverrideResult{std::nullopt, "--set '" + std::string(text) +
                                                 "': " + std::move(why) +
                                                 " (expected PATH.Component.field=VALUE)"};
  };
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return fail("no '='");
  }
  const std::string_view target = text.substr(0, equals);
  const std::string_view valueText = text.substr(equals + 1);

  const size_t fieldDot = target.rfind('.');
  if (fieldDot == std::string_view::npos || fieldDot == 0) {
    return fail("no component and field");
  }
  const size_t componentDot = target.rfind('.', fieldDot - 1);
  if (componentDot == std::string_view::npos) {
    return fail("no object path");
  }
  FieldOverride result;
  result.objectPath = std::string(target.substr(0, componentDot));
  result.component = std::string(target.substr(componentDot + 1, fieldDot - componentDot - 1));
  result.field = std::string(target.substr(fieldDot + 1));
  if (result.objectPath.empty()) {
    return fail("empty object path");
  }
  if (result.component.empty()) {
    return fail("empty component type");
  }
  if (result.field.empty()) {
    return fail("empty field name");
  }
  if (!IsUtf8(valueText)) {
    return fail("the value is not valid UTF-8");
  }
  // Numbers, booleans, arrays and quoted strings come through as JSON; a bare word such as
  // Hello is taken as the string it reads as.
  result.text = std::string(valueText);
  result.value = nlohmann::json::parse(valueText, nullptr, /*allow_exceptions=*/false);
  if (result.value.is_discarded()) {
    result.value = std::string(valueText);
  }
  return {std::move(result), {}};
}

}  // namespace app
