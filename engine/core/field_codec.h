/*
 * Translates field values to and from JSON and copies them during cloning, with one FieldCodec
 * specialisation per kind of type, chosen at compile time. Plain values need nothing but
 * themselves, while references and assets rely on the context passed in to find paths, load from
 * the store or remap to copies. The vector codec calls its element's codec, so lists nest and
 * their references are remapped too. A refused value is reported by throwing, and the vector codec
 * treats AssetLoadError differently from other exceptions.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/asset.h"
#include "engine/core/field_context.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/resource_store.h"
#include "engine/core/scene_object.h"

namespace engine {

// How one field type is written to JSON, read from JSON and copied while cloning. Supported:
// bool and numbers, enums (as int), std::string, glm vectors and quaternions, Ref<SceneObject>,
// Ref<SomeComponent>, std::shared_ptr<SomeAsset>, std::vector of these, and plain records with
// a static Describe (see reflection.h).
template <class V>
struct FieldCodec {
  // The condition depends on V, so it fails only when a type without a specialisation is really
  // used, not when this template is parsed.
  static_assert(sizeof(V) == 0, "this field type has no FieldCodec");
};

namespace detail {
[[noreturn]] void ThrowFieldType(const char* expected, const nlohmann::json& got);
[[noreturn]] void ThrowDoesNotFit(const nlohmann::json& got, const char* type);

// The number in `json` as V, refused unless it is exactly representable: integers in range and
// without a fraction, floating values finite and within the type's range. Nothing is wrapped,
// cut or clamped.
template <class V>
V NumberAs(const nlohmann::json& json, const char* type) {
  if (!json.is_number()) {
    ThrowFieldType("a number", json);
  }
  if constexpr (std::is_integral_v<V>) {
    using Limits = std::numeric_limits<V>;
    // The JSON parser stores whole numbers without a minus sign as unsigned, so most integers take
    // this branch. For a 16-bit signed V, 40000 is above 32767 and is refused.
    if (json.is_number_unsigned()) {
      const auto u = json.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(Limits::max())) {
        ThrowDoesNotFit(json, type);
      }
      return static_cast<V>(u);
    }
    if (json.is_number_integer()) {
      const auto i = json.get<std::int64_t>();
      // Signed types check their lower limit and unsigned ones refuse whatever is negative. The
      // upper limit is compared as unsigned because the maximum of a 64-bit unsigned V would not
      // fit std::int64_t. Positive values get here when the JSON was built from a signed C++
      // integer.
      if ((Limits::is_signed && i < static_cast<std::int64_t>(Limits::min())) ||
          (!Limits::is_signed && i < 0) ||
          (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))) {
        ThrowDoesNotFit(json, type);
      }
      return static_cast<V>(i);
    }
    // A float that is a whole number in range (2.0) is that integer; 2^digits bounds the range
    // exactly, as a double.
    const double d = json.get<double>();
    // For a 32-bit int, digits is 31, so the range is -2147483648 up to but excluding 2147483648.
    // The exclusive end matters for 64 bits, where the largest integer has no exact double but
    // 2^63 does.
    const double end = std::ldexp(1.0, Limits::digits);
    const double start = Limits::is_signed ? -end : 0.0;
    // The finite test and the trunc comparison refuse infinities, NaN and fractions such as 2.5
    // before the cast, which would be undefined for values out of range.
    if (!std::isfinite(d) || d != std::trunc(d) || d < start || d >= end) {
      ThrowDoesNotFit(json, type);
    }
    return static_cast<V>(d);
  } else {
    const double d = json.get<double>();
    // For a 32-bit float 1e39 is refused, while 0.1 passes and is rounded to the nearest float by
    // the cast. Integer JSON is accepted as well.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<V>::max())) {
      ThrowDoesNotFit(json, type);
    }
    return static_cast<V>(d);
  }
}

// Supplies the wording for ThrowDoesNotFit; only 4 and 8 byte signed integers are named with their
// width.
template <class V>
constexpr const char* NumberTypeName() {
  if constexpr (std::is_floating_point_v<V>) {
    return sizeof(V) == 4 ? "a 32-bit float" : "a 64-bit float";
  } else if constexpr (std::is_signed_v<V>) {
    return sizeof(V) == 4 ? "a 32-bit integer" : sizeof(V) == 8 ? "a 64-bit integer" : "an integer";
  } else {
    return "an unsigned integer";
  }
}
}  // namespace detail

template <class V>
requires std::is_arithmetic_v<V>
struct FieldCodec<V> {
  static nlohmann::json Write(const V& value, const WriteContext&) { return value; }
  static void Read(V& value, const nlohmann::json& json, ReadContext&) {
    // bool counts as arithmetic, so it needs its own branch: 0 and 1 are refused, and only JSON
    // true and false are taken.
    if constexpr (std::is_same_v<V, bool>) {
      if (!json.is_boolean()) {
        detail::ThrowFieldType("true or false", json);
      }
      value = json.get<bool>();
    } else {
      value = detail::NumberAs<V>(json, detail::NumberTypeName<V>());
    }
  }
  static void Copy(V& dst, const V& src, const CloneContext&) { dst = src; }
};

// The values an enum field may take. An enum that declares them (specialise with
// `static constexpr std::array values{...}`) refuses any other number; one that does not
// accepts any number of its underlying type.
template <class E>
struct EnumValues {};

template <class V>
requires std::is_enum_v<V>
struct FieldCodec<V> {
  using Int = std::underlying_type_t<V>;
  static nlohmann::json Write(const V& value, const WriteContext&) {
    return static_cast<Int>(value);
  }
  static void Read(V& value, const nlohmann::json& json, ReadContext&) {
    // The number is range-checked against the underlying type before the cast, so a value too
    // large for it cannot wrap round into a valid enumerator.
    const V read = static_cast<V>(detail::NumberAs<Int>(json, "an enum value"));
    // Decided at compile time: without a `values` member in the EnumValues specialisation, the
    // membership check is left out altogether.
    if constexpr (requires { EnumValues<V>::values; }) {
      const auto& values = EnumValues<V>::values;
      if (std::find(values.begin(), values.end(), read) == values.end()) {
        std::string known;
        for (const V allowed : values) {
          known += (known.empty() ? "" : ", ") + std::to_string(static_cast<Int>(allowed));
        }
        throw FieldError("the value " + json.dump() + " is not one of this field's values (" +
                         known + ")");
      }
    }
    // Assigned last, so a refused number leaves the field with its previous value.
    value = read;
  }
  static void Copy(V& dst, const V& src, const CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
  static nlohmann::json Write(const std::string& value, const WriteContext&) { return value; }
  static void Read(std::string& value, const nlohmann::json& json, ReadContext&) {
    if (!json.is_string()) {
      detail::ThrowFieldType("a string", json);
    }
    value = json.get<std::string>();
  }
  static void Copy(std::string& dst, const std::string& src, const CloneContext&) { dst = src; }
};

template <glm::length_t L, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<L, T, Q>> {
  using V = glm::vec<L, T, Q>;
  static nlohmann::json Write(const V& value, const WriteContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < L; ++i) {
      out.push_back(value[i]);
    }
    return out;
  }
  static void Read(V& value, const nlohmann::json& json, ReadContext&) {
    // The length must match exactly; missing components are not filled in and extra ones are not
    // ignored.
    if (!json.is_array() || json.size() != static_cast<std::size_t>(L)) {
      detail::ThrowFieldType(L == 2 ? "[x, y]" : L == 3 ? "[x, y, z]" : "[x, y, z, w]", json);
    }
    for (glm::length_t i = 0; i < L; ++i) {
      if (!json[i].is_number()) {
        detail::ThrowFieldType("numbers", json);
      }
      value[i] = detail::NumberAs<T>(json[i], detail::NumberTypeName<T>());
    }
  }
  static void Copy(V& dst, const V& src, const CloneContext&) { dst = src; }
};

// Quaternions: [x, y, z, w]; three numbers are read as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static nlohmann::json Write(const glm::quat& value, const WriteContext&);
  static void Read(glm::quat& value, const nlohmann::json& json, ReadContext&);
  static void Copy(glm::quat& dst, const glm::quat& src, const CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static nlohmann::json Write(const Ref<SceneObject>& value, const WriteContext& context) {
    return context.ObjectRef(value.Get());
  }
  static void Read(Ref<SceneObject>& value, const nlohmann::json& json, ReadContext& context) {
    // The target has to exist already when the field is read, because the path is looked up at
    // once and not kept for later.
    value = context.ResolveObject(json);
  }
  static void Copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src,
                   const CloneContext& context) {
    // Null is never a key in the clone map, so an empty reference stays empty. A target inside the
    // cloned hierarchy is found only if it was mapped before fields are copied.
    dst = context.Remap(src.Get());
  }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
  static nlohmann::json Write(const Ref<C>& value, const WriteContext& context) {
    return context.ComponentRef(value.Get());
  }
  static void Read(Ref<C>& value, const nlohmann::json& json, ReadContext& context) {
    // The lambda captures nothing, so it converts to the plain function pointer ResolveComponent
    // takes. It lets the search pass over components that are not a C.
    Component* found = context.ResolveComponent(
        json, [](Component* candidate) { return dynamic_cast<C*>(candidate) != nullptr; });
    // JSON null yields a null `found`, which passes the check below and clears the reference.
    C* typed = dynamic_cast<C*>(found);
    if (found != nullptr && typed == nullptr) {
      throw FieldError("the referenced component has another type");
    }
    value = typed;
  }
  static void Copy(Ref<C>& dst, const Ref<C>& src, const CloneContext& context) {
    dst = context.Remap(src.Get());
  }
};

template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
  static nlohmann::json Write(const std::shared_ptr<A>& value, const WriteContext&) {
    if (!value) {
      return nullptr;
    }
    // An asset without a store path, such as a generated one, is written by its name instead.
    return value->StorePath().empty() ? value->Name() : value->StorePath();
  }
  static void Read(std::shared_ptr<A>& value, const nlohmann::json& json, ReadContext& context) {
    if (json.is_null()) {
      value.reset();
      return;
    }
    if (!json.is_string()) {
      detail::ThrowFieldType("an asset path", json);
    }
    value = context.Store().template Load<A>(json.get<std::string>());
    // Failure is thrown as AssetLoadError rather than FieldError so that the vector codec can tell
    // a missing file from malformed JSON.
    if (!value) {
      throw AssetLoadError("asset '" + json.get<std::string>() + "' could not be loaded");
    }
  }
  // Shared assets stay shared: a component that needs its own copy makes it.
  static void Copy(std::shared_ptr<A>& dst, const std::shared_ptr<A>& src, const CloneContext&) {
    dst = src;
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static nlohmann::json Write(const std::vector<E>& value, const WriteContext& context) {
    nlohmann::json out = nlohmann::json::array();
    for (const E& element : value) {
      out.push_back(FieldCodec<E>::Write(element, context));
    }
    return out;
  }
  static void Read(std::vector<E>& value, const nlohmann::json& json, ReadContext& context) {
    if (!json.is_array()) {
      detail::ThrowFieldType("an array", json);
    }
    // Elements are collected aside and moved in at the end, so an exception halfway leaves the old
    // list intact.
    std::vector<E> result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      E element{};
      try {
        FieldCodec<E>::Read(element, json[i], context);
      } catch (const AssetLoadError& e) {
        // One broken file must not empty a whole list (a game kind's pictures, say).
        LogError(context.Source() + ": list element " + std::to_string(i) + ": " + e.what() +
                 "; left out, the other elements are kept");
        // Skips the push_back, so later elements move up: if the second of three assets fails, the
        // result has two elements and the third one is at index 1.
        continue;
      } catch (const std::exception& e) {
        // Each nesting level adds its own prefix, so an error in a list of lists reads "element 2:
        // element 0: ..." and leads to the exact spot.
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
      result.push_back(std::move(element));
    }
    value = std::move(result);
  }
  // Copies element by element instead of assigning the whole vector, because only the element
  // codec remaps references; a plain assignment would leave them pointing at the originals.
  static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CloneContext& context) {
    std::vector<E> result;
    result.reserve(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
      E element{};
      FieldCodec<E>::Copy(element, src[i], context);
      result.push_back(std::move(element));
    }
    // Replaces the list as a whole, so whatever the fresh component had in it by default is
    // dropped.
    dst = std::move(result);
  }
};

}  // namespace engine
