#pragma once

#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

namespace engine {

// An object of the in-process runtime: a stand-in class's instance, a proxy or a runnable. The
// runtime numbers each one it makes, so call records read "FrameLayout@3".
class JavaInstance : public JavaObject {
 public:
  explicit JavaInstance(std::string className) : className_(std::move(className)) {}
  const std::string& ClassName() const override { return className_; }
  int Id() const { return id_; }

 private:
  friend class JavaRuntime;
  std::string className_;
  int id_ = 0;
};

// A Java object implementing one interface; its calls go to the game's handler by name.
class JavaProxy : public JavaInstance {
 public:
  JavaProxy(std::string interfaceName, std::shared_ptr<JavaProxyHandler> handler)
      : JavaInstance(interfaceName + "$Proxy"),
        interface_(std::move(interfaceName)),
        handler_(std::move(handler)) {}
  const std::string& Interface() const { return interface_; }
  JavaProxyHandler& Handler() const { return *handler_; }

 private:
  std::string interface_;
  std::shared_ptr<JavaProxyHandler> handler_;
};

// The engine's java.lang.Runnable around a native function.
inline constexpr const char* kNativeRunnableClass = "org.picturepuzzle.engine.NativeRunnable";

class JavaRunnable : public JavaInstance {
 public:
  explicit JavaRunnable(std::function<void()> run)
      : JavaInstance(kNativeRunnableClass), run_(std::move(run)) {}
  void Run() const { run_(); }

 private:
  std::function<void()> run_;
};

// The stand-in's own object of type T behind a reference, or null.
template <class T>
std::shared_ptr<T> JavaCast(const JavaRef& ref) {
  return std::dynamic_pointer_cast<T>(ref);
}

// Text of a value as it appears in call records and messages: 3, true, "text", null,
// FrameLayout@4 (simple class name and runtime number).
std::string JavaValueText(const JavaValue& value);
std::string JavaArgsText(const JavaArgs& args);
// The Java type of a value as an error message names it: int, java.lang.String, the class.
std::string JavaValueType(const JavaValue& value);

// The argument at `index` as the type a member declared (the runtime has checked it already).
std::string JavaString(const JavaArgs& args, std::size_t index);  // null gives ""
int32_t JavaInt(const JavaArgs& args, std::size_t index);
JavaRef JavaObjectArg(const JavaArgs& args, std::size_t index);

}  // namespace engine
