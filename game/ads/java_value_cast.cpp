/*
 * Unpacks Java variants into C++ types, throwing a JavaException that starts with `what` when the
 * kind is wrong. The argument readers first check the index through Arg, then use the same
 * conversions as plain values. A Java null is accepted as an object or a string argument, and
 * refused elsewhere.
 */
#include "game/ads/java_value_cast.h"

namespace {

// No conversion takes place: an int is not accepted as a boolean. The returned reference points
// into `value` and is valid only as long as it.
template <class T>
const T& Expect(const engine::JavaValue& value, const std::string& what, const char* kind) {
  if (const T* typed = std::get_if<T>(&value)) {
    return *typed;
  }
  throw engine::JavaException(what + ": expected " + kind);
}

const engine::JavaValue& Arg(const engine::JavaArgs& args, std::size_t index,
                             const std::string& what) {
  // Indexes count from zero, so index 2 of two arguments reports "missing argument 2".
  if (index >= args.size()) {
    throw engine::JavaException(what + ": missing argument " + std::to_string(index));
  }
  return args[index];
}

}  // namespace

engine::JavaRef JavaObjectOf(const engine::JavaValue& value, const std::string& what) {
  // Null is held as monostate, not as an empty JavaRef, so Expect would refuse it.
  if (std::holds_alternative<std::monostate>(value)) {
    return nullptr;
  }
  return Expect<engine::JavaRef>(value, what, "an object");
}

bool JavaBoolOf(const engine::JavaValue& value, const std::string& what) {
  return Expect<bool>(value, what, "a boolean");
}

int32_t JavaIntOf(const engine::JavaValue& value, const std::string& what) {
  return Expect<int32_t>(value, what, "an int");
}

std::string JavaStringOf(const engine::JavaValue& value, const std::string& what) {
  return Expect<std::string>(value, what, "a string");
}

engine::JavaRef JavaObjectArg(const engine::JavaArgs& args, std::size_t index,
                              const std::string& what) {
  return JavaObjectOf(Arg(args, index, what), what);
}

std::string JavaStringArg(const engine::JavaArgs& args, std::size_t index,
                          const std::string& what) {
  const engine::JavaValue& value = Arg(args, index, what);
  // A Java null string reads as empty: the texts are only logged.
  if (std::holds_alternative<std::monostate>(value)) {
    return {};
  }
  return JavaStringOf(value, what);
}

bool JavaBoolArg(const engine::JavaArgs& args, std::size_t index, const std::string& what) {
  return JavaBoolOf(Arg(args, index, what), what);
}
