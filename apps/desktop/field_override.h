#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// One --set: PATH.Component.field=VALUE. The object path may itself contain dots; the last two
// dots before '=' separate the component type and the field name.
struct FieldOverride {
  std::string objectPath;  // an object path as the dump shows it ("Cells/Group#2")
  std::string component;   // component type name
  std::string field;       // editor field name
  nlohmann::json value;    // VALUE as JSON when it parses as JSON, else as a string
  std::string text;        // VALUE as written (a text field given 42 takes "42")

  bool operator==(const FieldOverride&) const = default;
};

struct FieldOverrideResult {
  std::optional<FieldOverride> override_;
  std::string error;
};

FieldOverrideResult ParseFieldOverride(std::string_view text);

}  // namespace app
