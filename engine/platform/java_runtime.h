#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/java_bridge.h"
#include "engine/platform/java_call_record.h"
#include "engine/platform/java_class.h"
#include "engine/platform/java_object.h"

namespace engine {

// The Java bridge without Java: stand-in classes written in C++ are registered here and called
// as strictly as a Java VM would call them. An unknown class, member or field, a wrong argument
// count or type, or a null receiver throws JavaException naming the class and the member.
// Every operation is thread-safe; member bodies run without the runtime's locks held, so they
// may call back into it. Every call is recorded for tests and the inspector.
class JavaRuntime : public JavaBridge {
 public:
  // How many call records are kept (the oldest go first); the count goes on.
  static constexpr std::size_t kKeptCalls = 4096;

  JavaRuntime();

  // Adds a class or interface. A name registered twice is a programming error
  // (std::logic_error).
  void Register(JavaClass javaClass);
  bool HasClass(const std::string& name) const;
  // Every parameter type of every member names a primitive, a box or a registered class;
  // returns the offending "Class.member: type" texts (empty when all is well).
  std::vector<std::string> UnknownParameterTypes() const;
  // True when a value of class `className` may be passed where `type` is declared.
  bool IsAssignable(const std::string& className, const std::string& type) const;

  // Makes a stand-in object and numbers it for the call records.
  template <class T, class... A>
  std::shared_ptr<T> Make(A&&... args) {
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    static_cast<JavaInstance&>(*object).id_ = ++nextId_;
    return object;
  }

  // JavaBridge.
  JavaRef NewObject(const std::string& className, const JavaArgs& args) override;
  JavaValue Call(const JavaRef& target, const std::string& method, const JavaArgs& args) override;
  JavaValue CallStatic(const std::string& className, const std::string& method,
                       const JavaArgs& args) override;
  JavaValue GetStatic(const std::string& className, const std::string& field) override;
  JavaRef NewProxy(const std::string& interfaceName,
                   std::shared_ptr<JavaProxyHandler> handler) override;
  JavaRef NewRunnable(std::function<void()> run) override;

  // A call the Java side makes on an object the game handed it (a listener proxy, a
  // runnable): checked like Call, recorded as a callback.
  JavaValue Callback(const JavaRef& target, const std::string& method, const JavaArgs& args);

  // The recorded calls, oldest first (at most kKeptCalls), and how many there were in all.
  std::vector<JavaCallRecord> Calls() const;
  int64_t CallCount() const;
  void ClearCalls();

 private:
  std::shared_ptr<const JavaClass> FindClass(const std::string& name) const;
  std::shared_ptr<const JavaClass> RequireClass(const std::string& name,
                                                const std::string& member) const;
  bool Accepts(const std::string& type, const JavaValue& value) const;
  const JavaMember* Match(const std::vector<const JavaMember*>& candidates, const JavaArgs& args,
                          const std::string& owner, const std::string& member) const;
  JavaValue Invoke(const JavaRef& target, const std::string& method, const JavaArgs& args);
  void Number(JavaObject& object);

  int64_t Record(JavaCallRecord record);
  void RecordError(int64_t sequence, const std::string& error);
  template <class F>
  auto Recorded(JavaCallRecord record, F&& body) -> decltype(body());

  mutable std::shared_mutex classesMutex_;
  std::unordered_map<std::string, std::shared_ptr<const JavaClass>> classes_;

  mutable std::mutex callsMutex_;
  std::deque<JavaCallRecord> calls_;
  int64_t callCount_ = 0;

  std::atomic<int> nextId_{0};
};

}  // namespace engine
