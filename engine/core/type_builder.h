#pragma once

// How a type describes its fields and operations (TypeBuilder); see reflection.h for the
// registry that holds the descriptions of component types.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

// One described field. `self` is a pointer to the described object (component or record).
struct FieldInfo {
  std::string name;
  bool runtime = false;  // shown in the inspector dump only: not loaded, not cloned
  std::function<nlohmann::json(const void* self, const WriteContext&)> write;
  std::function<void(void* self, const nlohmann::json&, ReadContext&)> read;
  std::function<void(void* dst, const void* src, const CloneContext&)> copy;
};

// One operation callable by name (messages, button bindings).
struct OperationInfo {
  std::string name;
  std::function<void(void* self, const std::any& argument)> invoke;
};

// Adds keys to a component's entry in the inspector dump (camera size, screen rect, ...).
using DumpExtraFn =
    std::function<void(const void* self, nlohmann::json& entry, const WriteContext&)>;

struct TypeDescription {
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<DumpExtraFn> extras;

  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
};

namespace detail {
// Converts a message argument to an operation's parameter type.
template <class P, class D = std::remove_cvref_t<P>>
D OperationArgument(const std::any& argument, const std::string& operation) {
  if constexpr (std::is_same_v<D, std::any>) {
    return argument;
  } else if constexpr (std::is_same_v<D, Args>) {
    return AnyToArgs(argument);
  } else if constexpr (std::is_same_v<D, bool>) {
    return AnyToBool(argument);
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    return static_cast<D>(AnyToInt(argument));
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<D>(AnyToFloat(argument));
  } else if constexpr (std::is_same_v<D, std::string>) {
    return AnyToString(argument);
  } else {
    if (const D* value = std::any_cast<D>(&argument)) {
      return *value;
    }
    throw std::invalid_argument("operation '" + operation + "' got an argument of type " +
                                argument.type().name());
  }
}
}  // namespace detail

// Describes a type once, for templates, cloning, messages and the inspector:
//
//   static void Describe(engine::TypeBuilder<Win_GameMenu>& b) {
//     b.Field("title", &Win_GameMenu::title)
//         .RuntimeField("selected", &Win_GameMenu::selected)
//         .Operation("SetData", &Win_GameMenu::SetData);
//   }
//
// A base class meant to be derived from writes its Describe as a template over the builder
// (`template <class B> static void Describe(B& b)`), and the derived Describe calls it first.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDescription& description) : description_(description) {}

  template <class M, class C>
  requires std::is_base_of_v<C, T> &&
      (!std::is_function_v<M>)TypeBuilder& Field(std::string name, M C::*member) {
    return AddField(std::move(name), member, false);
  }
  template <class M, class C>
  requires std::is_base_of_v<C, T> &&
      (!std::is_function_v<M>)TypeBuilder& RuntimeField(std::string name, M C::*member) {
    return AddField(std::move(name), member, true);
  }

  template <class R, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)()) {
    return AddOperation(name, [method](T& self, const std::any&) { (self.*method)(); });
  }
  template <class R, class C, class P>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)(P)) {
    return AddOperation(name, [method, name](T& self, const std::any& argument) {
      (self.*method)(detail::OperationArgument<P>(argument, name));
    });
  }

  template <class R, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name,
                                                          R (C::*method)() const) {
    return AddOperation(name, [method](T& self, const std::any&) { (self.*method)(); });
  }
  template <class R, class C, class P>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name,
                                                          R (C::*method)(P) const) {
    return AddOperation(name, [method, name](T& self, const std::any& argument) {
      (self.*method)(detail::OperationArgument<P>(argument, name));
    });
  }
  // Any callable taking (T&, const std::any&).
  template <class Fn>
  requires std::is_invocable_v<Fn, T&, const std::any&> TypeBuilder& Operation(std::string name,
                                                                               Fn fn) {
    return AddOperation(std::move(name), std::move(fn));
  }

  // fn(const T&, nlohmann::json& entry)
  template <class Fn>
  TypeBuilder& DumpExtra(Fn fn) {
    description_.extras.push_back(
        [fn](const void* self, nlohmann::json& entry, const WriteContext&) {
          fn(*static_cast<const T*>(self), entry);
        });
    return *this;
  }

 private:
  template <class M, class C>
  TypeBuilder& AddField(std::string name, M C::*member, bool runtime) {
    FieldInfo info;
    info.name = std::move(name);
    info.runtime = runtime;
    info.write = [member](const void* self, const WriteContext& context) {
      return FieldCodec<M>::Write(static_cast<const T*>(self)->*member, context);
    };
    if (!runtime) {
      info.read = [member](void* self, const nlohmann::json& json, ReadContext& context) {
        FieldCodec<M>::Read(static_cast<T*>(self)->*member, json, context);
      };
      info.copy = [member](void* dst, const void* src, const CloneContext& context) {
        FieldCodec<M>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member,
                            context);
      };
    }
    description_.fields.push_back(std::move(info));
    return *this;
  }
  template <class Fn>
  TypeBuilder& AddOperation(std::string name, Fn fn) {
    description_.operations.push_back({std::move(name), [fn](void* self, const std::any& argument) {
                                         fn(*static_cast<T*>(self), argument);
                                       }});
    return *this;
  }

  TypeDescription& description_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
  T::Describe(builder);
};

// Plain records (catalogue entries and the like) as field values: described like components.
template <class R>
requires(Describable<R> && !std::is_base_of_v<Object, R>) struct FieldCodec<R> {
  static TypeDescription Describe() {
    TypeDescription description;
    TypeBuilder<R> builder(description);
    R::Describe(builder);
    return description;
  }
  static nlohmann::json Write(const R& value, const WriteContext& context) {
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& field : Describe().fields) {
      out[field.name] = field.write(&value, context);
    }
    return out;
  }
  static void Read(R& value, const nlohmann::json& json, ReadContext& context) {
    if (!json.is_object()) {
      detail::ThrowFieldType("an object", json);
    }
    for (const FieldInfo& field : Describe().fields) {
      auto found = json.find(field.name);
      if (field.read && found != json.end()) {
        try {
          field.read(&value, *found, context);
        } catch (const std::exception& e) {
          throw FieldError("field '" + field.name + "': " + e.what());
        }
      }
    }
  }
  static void Copy(R& dst, const R& src, const CloneContext& context) {
    for (const FieldInfo& field : Describe().fields) {
      if (field.copy) {
        field.copy(&dst, &src, context);
      }
    }
  }
};

}  // namespace engine
