/*
 * Builds the description of a Java class that the runtime later looks members up in. Each builder
 * call changes the object and returns it, so a whole class can be written as one chain. Members go
 * into separate lists by kind, in the order they were added, and the runtime tries overloads in
 * that order.
 */
#include "engine/platform/java_class.h"

namespace engine {

std::string JavaMember::Signature() const {
  std::string text = name + "(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    text += (i ? ", " : "") + params[i];
  }
  return text + ")";
}

JavaClass& JavaClass::Extends(std::string superclass) {
  superclass_ = std::move(superclass);
  return *this;
}

JavaClass& JavaClass::Implements(std::string interfaceName) {
  interfaces_.push_back(std::move(interfaceName));
  return *this;
}

JavaClass& JavaClass::AsInterface() {
  interface_ = true;
  return *this;
}

JavaClass& JavaClass::Constructor(JavaParams params, JavaConstructorFn fn) {
  // The aggregate fills just name and parameters; the four function slots start empty and the next
  // line sets the one for this kind.
  JavaMember member{"<init>", std::move(params)};
  member.construct = std::move(fn);
  constructors_.push_back(std::move(member));
  return *this;
}

JavaClass& JavaClass::Method(std::string name, JavaParams params, JavaMethodFn fn) {
  JavaMember member{std::move(name), std::move(params)};
  member.method = std::move(fn);
  methods_.push_back(std::move(member));
  return *this;
}

JavaClass& JavaClass::Declare(std::string name, JavaParams params) {
  // With no function set, the entry serves for checking names and arguments.
  methods_.push_back(JavaMember{std::move(name), std::move(params)});
  return *this;
}

JavaClass& JavaClass::StaticMethod(std::string name, JavaParams params, JavaStaticFn fn) {
  JavaMember member{std::move(name), std::move(params)};
  member.staticMethod = std::move(fn);
  staticMethods_.push_back(std::move(member));
  return *this;
}

JavaClass& JavaClass::StaticField(std::string name, JavaFieldFn read) {
  JavaMember member{std::move(name), {}};
  member.field = std::move(read);
  staticFields_.push_back(std::move(member));
  return *this;
}

const JavaMember* JavaClass::FindStaticField(const std::string& name) const {
  // The first match wins on duplicate names, and the returned pointer is valid while this object
  // lives and gains no more static fields.
  for (const JavaMember& field : staticFields_) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

}  // namespace engine
