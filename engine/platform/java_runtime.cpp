/*
 * Runs Java-style calls against registered C++ class descriptions. A public operation first writes
 * a call record, then finds the class, picks an overload by argument count and types, and runs the
 * member's function; a JavaException on the way is noted in the record and passed on. Classes sit
 * behind a shared mutex and records behind a plain one, and both are released before a member body
 * runs. Classes are added but never removed or changed, so lookups hand out shared pointers to
 * constant descriptions. Object numbers come from an atomic counter that needs neither lock.
 */
#include "engine/platform/java_runtime.h"

#include <set>
#include <stdexcept>

namespace engine {
namespace {

constexpr const char* kObject = "java.lang.Object";
constexpr const char* kString = "java.lang.String";
constexpr const char* kRunnable = "java.lang.Runnable";

// Null has two forms, the empty alternative and a JavaRef that points to nothing, and both must
// count as null when arguments are checked.
bool IsNull(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    return true;
  }
  const auto* ref = std::get_if<JavaRef>(&value);
  return ref != nullptr && *ref == nullptr;
}

// These names are accepted as parameter types without being registered, because Accepts handles
// them by name.
bool IsBuiltinType(const std::string& type) {
  static const std::set<std::string> kBuiltins = {"boolean",
                                                  "int",
                                                  "long",
                                                  "float",
                                                  "double",
                                                  kString,
                                                  "java.lang.CharSequence",
                                                  "java.lang.Integer",
                                                  "java.lang.Boolean",
                                                  kObject};
  return kBuiltins.contains(type);
}

std::string Candidates(const std::vector<const JavaMember*>& members) {
  std::string text;
  for (const JavaMember* member : members) {
    text += (text.empty() ? "" : ", ") + member->Signature();
  }
  return text;
}

// Lists the types actually passed, to set beside the candidates' signatures in an error: an int
// and a null give "(int, null)".
std::string ArgTypes(const JavaArgs& args) {
  std::string text = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    text += (i ? ", " : "") + JavaValueType(args[i]);
  }
  return text + ")";
}

std::vector<const JavaMember*> Named(const std::vector<JavaMember>& members,
                                     const std::string& name) {
  std::vector<const JavaMember*> found;
  for (const JavaMember& member : members) {
    if (member.name == name) {
      found.push_back(&member);
    }
  }
  return found;
}

}  // namespace

JavaRuntime::JavaRuntime() {
  // Object has no superclass, which leaves its superclass name empty and ends the walk up the
  // chain in Invoke.
  Register(JavaClass(kObject));
  Register(JavaClass(kRunnable).AsInterface().Declare("run", {}));
  Register(JavaClass(kNativeRunnableClass)
               .Extends(kObject)
               .Implements(kRunnable)
               .Method("run", {}, [](const JavaRef& self, const JavaArgs&) -> JavaValue {
                 // The cast is unchecked: it relies on objects of this class name being
                 // JavaRunnable, as NewRunnable makes them. No constructor is registered, so
                 // NewObject refuses the class.
                 static_cast<JavaRunnable&>(*self).Run();
                 return {};
               }));
}

void JavaRuntime::Register(JavaClass javaClass) {
  std::unique_lock lock(classesMutex_);
  // The name is copied first because the class is moved from in the next statement, while the key
  // and the error text still need it.
  const std::string name = javaClass.Name();
  // On a duplicate name emplace leaves the earlier class in place, so the throw does not disturb
  // what is registered.
  if (!classes_.emplace(name, std::make_shared<const JavaClass>(std::move(javaClass))).second) {
    throw std::logic_error("Java class registered twice: " + name);
  }
}

bool JavaRuntime::HasClass(const std::string& name) const {
  return FindClass(name) != nullptr;
}

// Checks after registration rather than during it, so classes may refer to each other in any
// order.
std::vector<std::string> JavaRuntime::UnknownParameterTypes() const {
  std::vector<std::shared_ptr<const JavaClass>> all;
  {
    // The classes are copied out and the lock dropped before checking, because HasClass takes the
    // same mutex and a thread must not lock a shared_mutex it already holds.
    std::shared_lock lock(classesMutex_);
    for (const auto& [name, javaClass] : classes_) {
      all.push_back(javaClass);
    }
  }
  std::vector<std::string> unknown;
  auto check = [&](const JavaClass& owner, const std::vector<JavaMember>& members) {
    for (const JavaMember& member : members) {
      for (const std::string& type : member.params) {
        if (!IsBuiltinType(type) && !HasClass(type)) {
          unknown.push_back(owner.Name() + "." + member.name + ": " + type);
        }
      }
    }
  };
  for (const auto& javaClass : all) {
    check(*javaClass, javaClass->Constructors());
    check(*javaClass, javaClass->Methods());
    check(*javaClass, javaClass->StaticMethods());
    // Base names are checked as well, since IsAssignable and Invoke follow them by name when a
    // call is made.
    for (const std::string& base : javaClass->Interfaces()) {
      if (!HasClass(base)) {
        unknown.push_back(javaClass->Name() + " implements " + base);
      }
    }
    if (!javaClass->Superclass().empty() && !HasClass(javaClass->Superclass())) {
      unknown.push_back(javaClass->Name() + " extends " + javaClass->Superclass());
    }
  }
  return unknown;
}

std::shared_ptr<const JavaClass> JavaRuntime::FindClass(const std::string& name) const {
  std::shared_lock lock(classesMutex_);
  const auto found = classes_.find(name);
  return found == classes_.end() ? nullptr : found->second;
}

std::shared_ptr<const JavaClass> JavaRuntime::RequireClass(const std::string& name,
                                                           const std::string& member) const {
  auto found = FindClass(name);
  if (!found) {
    // The member goes into the message so that a failed lookup shows which call wanted the class.
    throw JavaException("java.lang.ClassNotFoundException: " + name + " (looking up " + member +
                        ")");
  }
  return found;
}

// Walks interfaces and then the superclass, depth first. For the native runnable class and
// java.lang.Runnable, the names differ at first, then the interface entry matches and gives true.
bool JavaRuntime::IsAssignable(const std::string& className, const std::string& type) const {
  if (className == type || type == kObject) {
    return true;
  }
  const auto javaClass = FindClass(className);
  if (!javaClass) {
    // An unregistered class has no known bases, so it fits just its own name and java.lang.Object.
    return false;
  }
  for (const std::string& base : javaClass->Interfaces()) {
    if (IsAssignable(base, type)) {
      return true;
    }
  }
  return !javaClass->Superclass().empty() && IsAssignable(javaClass->Superclass(), type);
}

// Primitive types are tested before the null check, so null never fits "int" or "boolean" but does
// fit their boxes.
bool JavaRuntime::Accepts(const std::string& type, const JavaValue& value) const {
  if (type == "boolean") {
    return std::holds_alternative<bool>(value);
  }
  if (type == "int") {
    return std::holds_alternative<int32_t>(value);
  }
  if (type == "long") {
    // An int widens to a long here, as in Java, but the value is not converted: the body still
    // receives an int32_t in its arguments.
    return std::holds_alternative<int64_t>(value) || std::holds_alternative<int32_t>(value);
  }
  if (type == "float") {
    return std::holds_alternative<float>(value);
  }
  if (type == "double") {
    // A float is taken for a double and likewise arrives as a float; an int is not accepted for
    // either.
    return std::holds_alternative<double>(value) || std::holds_alternative<float>(value);
  }
  if (IsNull(value)) {
    return true;  // every reference type takes null
  }
  if (type == kString || type == "java.lang.CharSequence") {
    return std::holds_alternative<std::string>(value);
  }
  if (type == "java.lang.Integer") {
    return std::holds_alternative<int32_t>(value);
  }
  if (type == "java.lang.Boolean") {
    return std::holds_alternative<bool>(value);
  }
  if (type == kObject) {
    return true;
  }
  // Null was accepted above, so a reference found here points to an object; a number or string
  // cannot stand for a class type.
  const auto* ref = std::get_if<JavaRef>(&value);
  if (ref == nullptr) {
    return false;
  }
  // A proxy's own class name is the interface name plus "$Proxy", so it is judged by the interface
  // it implements.
  if (const auto* proxy = dynamic_cast<const JavaProxy*>(ref->get())) {
    return IsAssignable(proxy->Interface(), type);
  }
  return IsAssignable((*ref)->ClassName(), type);
}

// Returns the first candidate that fits, not the most specific one. If "f(long)" comes before
// "f(int)", an int argument picks "f(long)", so candidate order decides between overloads that
// both accept the call.
const JavaMember* JavaRuntime::Match(const std::vector<const JavaMember*>& candidates,
                                     const JavaArgs& args, const std::string& owner,
                                     const std::string& member) const {
  // An unknown name gets its own message; a known name with unsuitable arguments reaches the throw
  // at the end, which lists the overloads there are.
  if (candidates.empty()) {
    throw JavaException("java.lang.NoSuchMethodError: " + owner + " has no method '" + member +
                        "'");
  }
  for (const JavaMember* candidate : candidates) {
    if (candidate->params.size() != args.size()) {
      continue;
    }
    bool all = true;
    for (std::size_t i = 0; i < args.size() && all; ++i) {
      all = Accepts(candidate->params[i], args[i]);
    }
    if (all) {
      return candidate;
    }
  }
  throw JavaException("java.lang.NoSuchMethodError: " + owner + "." + member + ArgTypes(args) +
                      ": no such overload; " + owner + " has " + Candidates(candidates));
}

void JavaRuntime::Number(JavaObject& object) {
  // Zero means not numbered yet. An object that a constructor body built with Make already has its
  // number and keeps it, and a JavaObject of another kind is left alone.
  if (auto* instance = dynamic_cast<JavaInstance*>(&object); instance && instance->id_ == 0) {
    instance->id_ = ++nextId_;
  }
}

int64_t JavaRuntime::Record(JavaCallRecord record) {
  std::lock_guard lock(callsMutex_);
  // Numbering and appending under one lock keeps the records in sequence order, starting from 1.
  record.sequence = ++callCount_;
  calls_.push_back(std::move(record));
  // One record is added at a time, so dropping one restores the limit: call 4097 pushes out the
  // record of call 1.
  if (calls_.size() > kKeptCalls) {
    calls_.pop_front();
  }
  return callCount_;
}

void JavaRuntime::RecordError(int64_t sequence, const std::string& error) {
  std::lock_guard lock(callsMutex_);
  // Searches from the newest end, where a call that just failed is usually found. Nested calls may
  // have been recorded after it, so the last record need not be the right one; if it was already
  // dropped, nothing is written.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->sequence == sequence) {
      it->error = error;
      return;
    }
  }
}

template <class F>
auto JavaRuntime::Recorded(JavaCallRecord record, F&& body) -> decltype(body()) {
  // Recording comes before the body, so calls the body makes appear after the one that caused
  // them, and a failing call still leaves a record.
  const int64_t sequence = Record(std::move(record));
  try {
    return body();
  } catch (const JavaException& e) {
    // When an exception passes through nested recorded calls, each of them notes the error in its
    // own record. Other exception types go through without a note.
    RecordError(sequence, e.what());
    throw;
  }
}

JavaRef JavaRuntime::NewObject(const std::string& className, const JavaArgs& args) {
  // No receiver is filled in, because the object does not exist yet and has no number.
  JavaCallRecord record{.kind = JavaCallRecord::Kind::New,
                        .className = className,
                        .member = "<init>",
                        .args = JavaArgsText(args)};
  return Recorded(std::move(record), [&] {
    const auto javaClass = RequireClass(className, "constructor");
    if (javaClass->IsInterface()) {
      throw JavaException("java.lang.InstantiationException: " + className +
                          " is an interface (constructor)");
    }
    std::vector<const JavaMember*> constructors;
    for (const JavaMember& constructor : javaClass->Constructors()) {
      constructors.push_back(&constructor);
    }
    // Checked ahead of Match so that a class without constructors gets a message of its own.
    if (constructors.empty()) {
      throw JavaException("java.lang.NoSuchMethodError: " + className +
                          " has no public constructor <init>");
    }
    const JavaMember* chosen = Match(constructors, args, className, "<init>");
    JavaRef object = chosen->construct(args);
    if (!object) {
      throw JavaException("java.lang.InstantiationError: " + className + ".<init> made nothing");
    }
    // Numbered after the constructor function returns, so objects it creates with Make along the
    // way get lower numbers.
    Number(*object);
    return object;
  });
}

JavaValue JavaRuntime::Invoke(const JavaRef& target, const std::string& method,
                              const JavaArgs& args) {
  if (!target) {
    throw JavaException("java.lang.NullPointerException: attempt to invoke '" + method +
                        "' on a null object reference");
  }
  if (const auto* proxy = dynamic_cast<const JavaProxy*>(target.get())) {
    // A proxy has no registered class under its own name, so its methods are looked up in the
    // interface and in the interfaces that one lists directly.
    const auto javaInterface = RequireClass(proxy->Interface(), method);
    std::vector<const JavaMember*> declared = Named(javaInterface->Methods(), method);
    for (const std::string& base : javaInterface->Interfaces()) {
      for (const JavaMember* member : Named(RequireClass(base, method)->Methods(), method)) {
        declared.push_back(member);
      }
    }
    // Called for its check alone: it throws unless some declaration fits, and the handler then
    // answers by name with the unchanged arguments.
    Match(declared, args, proxy->Interface(), method);
    return proxy->Handler().Invoke(method, args);
  }
  std::vector<const JavaMember*> candidates;
  std::vector<std::shared_ptr<const JavaClass>> chain;  // keeps the members alive
  // Goes from the object's own class up to the root, so a subclass method comes ahead of the
  // inherited one and wins in Match when both accept the arguments. An unregistered class in the
  // chain throws.
  for (std::string name = target->ClassName(); !name.empty();) {
    chain.push_back(RequireClass(name, method));
    for (const JavaMember* member : Named(chain.back()->Methods(), method)) {
      candidates.push_back(member);
    }
    name = chain.back()->Superclass();
  }
  const JavaMember* chosen = Match(candidates, args, target->ClassName(), method);
  // A method added with Declare has no function; calling an empty std::function would throw
  // std::bad_function_call instead of a Java error.
  if (!chosen->method) {
    throw JavaException("java.lang.AbstractMethodError: " + target->ClassName() + "." + method);
  }
  return chosen->method(target, args);
}

JavaValue JavaRuntime::Call(const JavaRef& target, const std::string& method,
                            const JavaArgs& args) {
  JavaCallRecord record{.kind = JavaCallRecord::Kind::Call,
                        .className = target ? target->ClassName() : "null",
                        .receiver = JavaValueText(target),
                        .member = method,
                        .args = JavaArgsText(args)};
  return Recorded(std::move(record), [&] { return Invoke(target, method, args); });
}

JavaValue JavaRuntime::Callback(const JavaRef& target, const std::string& method,
                                const JavaArgs& args) {
  // Differs from Call just in the recorded kind, which lets a reader tell calls from the Java side
  // from those the game made.
  JavaCallRecord record{.kind = JavaCallRecord::Kind::Callback,
                        .className = target ? target->ClassName() : "null",
                        .receiver = JavaValueText(target),
                        .member = method,
                        .args = JavaArgsText(args)};
  return Recorded(std::move(record), [&] { return Invoke(target, method, args); });
}

JavaValue JavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                  const JavaArgs& args) {
  JavaCallRecord record{.kind = JavaCallRecord::Kind::CallStatic,
                        .className = className,
                        .member = method,
                        .args = JavaArgsText(args)};
  return Recorded(std::move(record), [&] {
    const auto javaClass = RequireClass(className, "static method " + method);
    const JavaMember* chosen =
        Match(Named(javaClass->StaticMethods(), method), args, className, method);
    return chosen->staticMethod(args);
  });
}

JavaValue JavaRuntime::GetStatic(const std::string& className, const std::string& field) {
  JavaCallRecord record{
      .kind = JavaCallRecord::Kind::GetStatic, .className = className, .member = field};
  return Recorded(std::move(record), [&] {
    const auto javaClass = RequireClass(className, "static field " + field);
    const JavaMember* found = javaClass->FindStaticField(field);
    if (found == nullptr) {
      throw JavaException("java.lang.NoSuchFieldError: " + className + "." + field);
    }
    // The function runs on each read, so the value is worked out anew and not cached.
    return found->field();
  });
}

JavaRef JavaRuntime::NewProxy(const std::string& interfaceName,
                              std::shared_ptr<JavaProxyHandler> handler) {
  JavaCallRecord record{
      .kind = JavaCallRecord::Kind::NewProxy, .className = interfaceName, .member = "<proxy>"};
  // The return type is spelled out because Make gives a shared_ptr to JavaProxy, while the
  // throwing helper returns whatever type the body has.
  return Recorded(std::move(record), [&]() -> JavaRef {
    const auto javaInterface = RequireClass(interfaceName, "proxy");
    if (!javaInterface->IsInterface()) {
      throw JavaException("java.lang.IllegalArgumentException: " + interfaceName +
                          " is not an interface (proxy)");
    }
    if (!handler) {
      throw JavaException("java.lang.NullPointerException: proxy for " + interfaceName +
                          " without a handler");
    }
    // The handler is moved just after the checks pass, and the proxy then shares in owning it.
    return Make<JavaProxy>(interfaceName, std::move(handler));
  });
}

JavaRef JavaRuntime::NewRunnable(std::function<void()> run) {
  JavaCallRecord record{.kind = JavaCallRecord::Kind::NewRunnable,
                        .className = kNativeRunnableClass,
                        .member = "<init>"};
  return Recorded(std::move(record), [&]() -> JavaRef {
    // An empty function is refused here, at creation, rather than failing later when the runnable
    // is run.
    if (!run) {
      throw JavaException("java.lang.NullPointerException: " + std::string(kNativeRunnableClass) +
                          ".<init> without a function");
    }
    return Make<JavaRunnable>(std::move(run));
  });
}

std::vector<JavaCallRecord> JavaRuntime::Calls() const {
  std::lock_guard lock(callsMutex_);
  // Returns a copy, so the caller can go through it without the lock while other threads keep
  // recording.
  return {calls_.begin(), calls_.end()};
}

int64_t JavaRuntime::CallCount() const {
  std::lock_guard lock(callsMutex_);
  return callCount_;
}

void JavaRuntime::ClearCalls() {
  std::lock_guard lock(callsMutex_);
  calls_.clear();
  // Sequence numbers start again from 1 after this, but object numbers go on, so a number is not
  // given to a second object.
  callCount_ = 0;
}

}  // namespace engine
