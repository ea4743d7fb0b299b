/*
 * Converts loosely typed std::any values to int, float, bool, text or an argument array. The three
 * scalar readers try the stored number types through Number, then texts through Text, and end in
 * Unsupported, which throws. Text and Number share one convention: failure is a return value, so
 * the caller can go on to the next kind.
 */
#include "engine/core/args.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

template <class T>
const T* As(const std::any& value) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it matches
  // the exact stored type only, which is why Number needs a branch per width.
  return std::any_cast<T>(&value);
}

[[noreturn]] void Unsupported(const char* expected, const std::any& value) {
  throw std::invalid_argument(std::string("expected ") + expected + ", got " +
                              (value.has_value() ? value.type().name() : "nothing"));
}

// Leaves `out` untouched when it returns false. Integers beyond 2^53 may be rounded on the way
// through double.
bool Number(const std::any& value, double& out) {
  if (auto* v = As<int>(value)) {
    out = *v;
  } else if (auto* v = As<float>(value)) {
    out = *v;
  } else if (auto* v = As<double>(value)) {
    out = *v;
  } else if (auto* v = As<long>(value)) {
    out = static_cast<double>(*v);
  } else if (auto* v = As<long long>(value)) {
    out = static_cast<double>(*v);
  } else if (auto* v = As<unsigned>(value)) {
    out = *v;
  } else if (auto* v = As<unsigned long>(value)) {
    out = static_cast<double>(*v);
  } else if (auto* v = As<std::int16_t>(value)) {
    out = *v;
  } else if (auto* v = As<bool>(value)) {
    out = *v ? 1.0 : 0.0;
  } else {
    return false;
  }
  return true;
}

// The result points into `value` or `storage`, so both must outlive its use.
const std::string* Text(const std::any& value, std::string& storage) {
  if (auto* v = As<std::string>(value)) {
    return v;
  }
  if (auto* v = As<const char*>(value)) {
    storage = *v != nullptr ? *v : "";
    return &storage;
  }
  return nullptr;
}

}  // namespace

int AnyToInt(const std::any& value) {
  if (auto* v = As<int>(value)) {
    return *v;
  }
  double number = 0.0;
  if (Number(value, number)) {
    // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(number);
  }
  std::string storage;
  if (const std::string* text = Text(value, storage)) {
    int result = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), result);
    // The whole text must be consumed: "12" passes, while "12a" stops early, and "", "+5" and " 5"
    // fail outright.
    if (error == std::errc() && end == text->data() + text->size()) {
      return result;
    }
    throw std::invalid_argument("expected an integer, got '" + *text + "'");
  }
  Unsupported("an integer", value);
}

float AnyToFloat(const std::any& value) {
  double number = 0.0;
  if (Number(value, number)) {
    return static_cast<float>(number);
  }
  std::string storage;
  if (const std::string* text = Text(value, storage)) {
    try {
      std::size_t used = 0;
      float result = std::stof(*text, &used);
      // "1.5x" sets `used` to 3 against a size of 4 and is refused; what stof throws itself is
      // swallowed so that it ends in the same message.
      if (used == text->size()) {
        return result;
      }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("expected a number, got '" + *text + "'");
  }
  Unsupported("a number", value);
}

bool AnyToBool(const std::any& value) {
  if (auto* v = As<bool>(value)) {
    return *v;
  }
  double number = 0.0;
  if (Number(value, number)) {
    return number != 0.0;
  }
  std::string storage;
  if (const std::string* text = Text(value, storage)) {
    if (*text == "true" || *text == "1") {
      return true;
    }
    if (*text == "false" || *text == "0") {
      return false;
    }
    throw std::invalid_argument("expected true or false, got '" + *text + "'");
  }
  Unsupported("true or false", value);
}

std::string AnyToString(const std::any& value) {
  std::string storage;
  if (const std::string* text = Text(value, storage)) {
    return *text;
  }
  if (auto* v = As<int>(value)) {
    return std::to_string(*v);
  }
  // An empty any becomes an empty text here, whereas the scalar readers throw on it.
  if (!value.has_value()) {
    return {};
  }
  Unsupported("a text", value);
}

Args AnyToArgs(const std::any& value) {
  if (auto* v = As<Args>(value)) {
    return *v;
  }
  if (!value.has_value()) {
    return {};
  }
  return Args{value};
}

}  // namespace engine
