/*
 * Turns Java values into text for call records and error messages, and gives member bodies typed
 * access to their arguments. The text functions visit the value variant with one overload per
 * alternative, so a new alternative needs a case in both visitors. The argument readers fall back
 * to an empty value on a type mismatch, but throw on an index past the end.
 */
#include "engine/platform/java_object.h"

#include <cstdio>

namespace engine {
namespace {

// "java.lang.String" gives "String"; a name without a dot is returned whole.
std::string SimpleName(const std::string& className) {
  const std::size_t dot = className.rfind('.');
  return dot == std::string::npos ? className : className.substr(dot + 1);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Escaping keeps a quote inside the text from looking like its end: a"b becomes "a\"b".
    if (c == '"' || c == '\\') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

std::string JavaValueText(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    // The suffix tells a long from an int in the records: 3L against 3.
    std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const {
      char buffer[32];
      // %g keeps six significant digits and drops trailing zeros, so 0.5 reads "0.5f" and 1234567
      // reads "1.23457e+06f".
      std::snprintf(buffer, sizeof buffer, "%gf", static_cast<double>(v));
      return buffer;
    }
    std::string operator()(double v) const {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", v);
      return buffer;
    }
    std::string operator()(const std::string& v) const { return Quoted(v); }
    std::string operator()(const JavaRef& v) const {
      if (!v) {
        return "null";
      }
      // A reference may hold a JavaObject that is no JavaInstance; it has no number, so just its
      // class name is shown.
      const auto* instance = dynamic_cast<const JavaInstance*>(v.get());
      return SimpleName(v->ClassName()) + (instance ? "@" + std::to_string(instance->Id()) : "");
    }
  };
  return std::visit(Visitor{}, value);
}

std::string JavaArgsText(const JavaArgs& args) {
  std::string text = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    text += (i ? ", " : "") + JavaValueText(args[i]);
  }
  return text + ")";
}

std::string JavaValueType(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(int32_t) const { return "int"; }
    std::string operator()(int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "java.lang.String"; }
    std::string operator()(const JavaRef& v) const { return v ? v->ClassName() : "null"; }
  };
  return std::visit(Visitor{}, value);
}

std::string JavaString(const JavaArgs& args, std::size_t index) {
  // get_if yields null for a Java null or another type, while at() throws std::out_of_range for a
  // missing argument.
  const auto* text = std::get_if<std::string>(&args.at(index));
  return text ? *text : std::string();
}

int32_t JavaInt(const JavaArgs& args, std::size_t index) {
  const auto* number = std::get_if<int32_t>(&args.at(index));
  return number ? *number : 0;
}

JavaRef JavaObjectArg(const JavaArgs& args, std::size_t index) {
  const auto* ref = std::get_if<JavaRef>(&args.at(index));
  return ref ? *ref : nullptr;
}

}  // namespace engine
