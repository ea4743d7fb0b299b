/*
 * Converts the argument of a button between JSON, its typed fields and the std::any given to an
 * operation. FromJson chooses the kind from the JSON type and fills the matching field; ToAny and
 * ToJson read back just the field that the kind selects.
 */
#include "engine/ui/button_binding.h"

#include "engine/core/reflection.h"

namespace engine {

std::any ButtonArgument::ToAny() const {
  // The result holds exactly an int, float, bool or std::string, and std::any_cast must ask for
  // that same type. Kind::None gives an empty any.
  switch (kind) {
    case Kind::Int:
      return intValue;
    case Kind::Float:
      return floatValue;
    case Kind::Bool:
      return boolValue;
    case Kind::String:
      return stringValue;
    case Kind::None:
      break;
  }
  return {};
}

nlohmann::json ButtonArgument::ToJson() const {
  switch (kind) {
    case Kind::Int:
      return intValue;
    case Kind::Float:
      return floatValue;
    case Kind::Bool:
      return boolValue;
    case Kind::String:
      return stringValue;
    case Kind::None:
      break;
  }
  return nullptr;
}

ButtonArgument ButtonArgument::FromJson(const nlohmann::json& json) {
  ButtonArgument argument;
  if (json.is_null()) {
    return argument;
  }
  if (json.is_boolean()) {
    argument.kind = Kind::Bool;
    argument.boolValue = json.get<bool>();
  } else if (json.is_number_integer()) {
    // Read as a wider type first, so that 3000000000 fails the range check instead of being
    // narrowed to some other int.
    const auto value = json.get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) {
      throw FieldError("button argument outside the 32-bit integer range");
    }
    argument.kind = Kind::Int;
    argument.intValue = static_cast<int>(value);
  } else if (json.is_number()) {
    // The integer test has to come before this one, as is_number() is true for integers too: 2
    // becomes Int, 2.0 becomes Float.
    argument.kind = Kind::Float;
    argument.floatValue = json.get<float>();
  } else if (json.is_string()) {
    argument.kind = Kind::String;
    argument.stringValue = json.get<std::string>();
  } else {
    throw FieldError("a button argument is null, a number, true/false or a string");
  }
  return argument;
}

void ButtonBinding::Describe(TypeBuilder<ButtonBinding>& type) {
  type.Field("target", &ButtonBinding::target)
      .Field("component", &ButtonBinding::component)
      .Field("operation", &ButtonBinding::operation)
      .Field("argument", &ButtonBinding::argument);
}

}  // namespace engine
