#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace engine {

// Parameter types are Java type names: the primitives "boolean", "int", "long", "float",
// "double"; "java.lang.String"; the boxes "java.lang.Integer" and "java.lang.Boolean" (a
// primitive or null); "java.lang.Object" (anything); otherwise a registered class or interface
// (an object assignable to it, or null).
using JavaParams = std::vector<std::string>;

using JavaConstructorFn = std::function<JavaRef(const JavaArgs& args)>;
using JavaMethodFn = std::function<JavaValue(const JavaRef& self, const JavaArgs& args)>;
using JavaStaticFn = std::function<JavaValue(const JavaArgs& args)>;
using JavaFieldFn = std::function<JavaValue()>;

struct JavaMember {
  std::string name;  // "<init>" for constructors
  JavaParams params;
  // Exactly one is set, by kind; interface methods have none (a proxy handler answers them).
  JavaConstructorFn construct;
  JavaMethodFn method;
  JavaStaticFn staticMethod;
  JavaFieldFn field;

  // "name(int, java.lang.String)"
  std::string Signature() const;
};

// A stand-in Java class or interface, described once and registered whole with the runtime;
// immutable afterwards, so calls read it without locks.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}

  JavaClass& Extends(std::string superclass);
  JavaClass& Implements(std::string interfaceName);
  // Marks it an interface: it has only method declarations, implemented by proxies.
  JavaClass& AsInterface();

  JavaClass& Constructor(JavaParams params, JavaConstructorFn fn);
  JavaClass& Method(std::string name, JavaParams params, JavaMethodFn fn);
  // An interface method (no body: the proxy's handler answers).
  JavaClass& Declare(std::string name, JavaParams params);
  JavaClass& StaticMethod(std::string name, JavaParams params, JavaStaticFn fn);
  JavaClass& StaticField(std::string name, JavaFieldFn read);

  const std::string& Name() const { return name_; }
  const std::string& Superclass() const { return superclass_; }
  const std::vector<std::string>& Interfaces() const { return interfaces_; }
  bool IsInterface() const { return interface_; }
  const std::vector<JavaMember>& Constructors() const { return constructors_; }
  const std::vector<JavaMember>& Methods() const { return methods_; }
  const std::vector<JavaMember>& StaticMethods() const { return staticMethods_; }
  const JavaMember* FindStaticField(const std::string& name) const;

 private:
  std::string name_;
  std::string superclass_;
  std::vector<std::string> interfaces_;
  bool interface_ = false;
  std::vector<JavaMember> constructors_;
  std::vector<JavaMember> methods_;
  std::vector<JavaMember> staticMethods_;
  std::vector<JavaMember> staticFields_;
};

}  // namespace engine
