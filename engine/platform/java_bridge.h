#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The engine's bridge to the Android Java world: classes by name, objects, instance and static
// calls, static fields, interface proxies and runnables. On Android a JNI back-end stands
// behind it; on these machines an in-process runtime hosts stand-in classes written in C++.
// Nothing above this interface knows which.
namespace engine {

// A Java object held across the bridge (a JNI global reference on Android). Opaque above it.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // The Java class name ("android.widget.FrameLayout"), for log lines.
  virtual const std::string& ClassName() const = 0;
};
using JavaRef = std::shared_ptr<JavaObject>;  // null = Java null

// A value crossing the bridge: nothing (void or null), a primitive, a string or an object.
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

// What a Java exception is on this side: an unknown class, method or field, a wrong argument
// count or type, a null receiver, or an exception thrown by the Java code itself. The message
// names the class and the member.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game-side half of a Java interface proxy: Java calls on the proxy arrive here by method
// name, on whatever thread the Java side made them.
class JavaProxyHandler {
 public:
  virtual ~JavaProxyHandler() = default;
  // Throws JavaException for a method the handler does not implement.
  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;
};

// Every operation may be called from any thread; each throws JavaException on failure.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // new className(args...)
  virtual JavaRef NewObject(const std::string& className, const JavaArgs& args) = 0;
  // target.method(args...); a void method gives std::monostate.
  virtual JavaValue Call(const JavaRef& target, const std::string& method,
                         const JavaArgs& args) = 0;
  // className.method(args...)
  virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                               const JavaArgs& args) = 0;
  // className.field
  virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
  // A Java object implementing `interfaceName` whose calls go to `handler` by method name.
  virtual JavaRef NewProxy(const std::string& interfaceName,
                           std::shared_ptr<JavaProxyHandler> handler) = 0;
  // A java.lang.Runnable whose run() calls `run`.
  virtual JavaRef NewRunnable(std::function<void()> run) = 0;
};

// The static field of the engine's Android player class that holds the current activity.
inline constexpr const char* kPlayerClass = "org.picturepuzzle.engine.PuzzlePlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace engine
