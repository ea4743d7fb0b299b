#pragma once

#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T>
class TypeBuilder;

// The argument a button passes to its bound operation. Authored as a JSON value: null or
// absent = none, an integer, a number with a fraction, true/false, or a string.
struct ButtonArgument {
  enum class Kind { None, Int, Float, Bool, String };
  Kind kind = Kind::None;
  int intValue = 0;
  float floatValue = 0.0f;
  bool boolValue = false;
  std::string stringValue;

  std::any ToAny() const;
  nlohmann::json ToJson() const;
  static ButtonArgument FromJson(const nlohmann::json& json);
};

template <>
struct FieldCodec<ButtonArgument> {
  static nlohmann::json Write(const ButtonArgument& value, const WriteContext&) {
    return value.ToJson();
  }
  static void Read(ButtonArgument& value, const nlohmann::json& json, ReadContext&) {
    value = ButtonArgument::FromJson(json);
  }
  static void Copy(ButtonArgument& dst, const ButtonArgument& src, const CloneContext&) {
    dst = src;
  }
};

// One click binding: call `operation` of the `component` (type name) on `target`.
struct ButtonBinding {
  static void Describe(TypeBuilder<ButtonBinding>& type);

  Ref<SceneObject> target;
  std::string component;
  std::string operation;
  ButtonArgument argument;
};

}  // namespace engine
