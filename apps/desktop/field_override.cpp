#include "apps/desktop/field_override.h"

namespace app {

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
