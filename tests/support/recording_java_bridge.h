/*
 * Fakes the Java side with a table of permitted signatures that the constructor fills through
 * Member, Constructor and Field. NewObject, Call, CallStatic and GetStatic look up their signature
 * with Check, record the call as text, and then produce a result. Work for the UI thread and
 * listener proxies are stored instead of acted on, and a test drives them later with RunUiThread
 * and Proxy. One mutex guards the recorded calls, the queue and the proxies, while the signature
 * and interface tables are read without it because they stay unchanged after construction.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace test {

// A Java object of the fake: its class name and nothing else.
class FakeJavaObject : public engine::JavaObject {
 public:
  explicit FakeJavaObject(std::string className) : className_(std::move(className)) {}
  // This name selects the signatures that Call accepts for the object, so it has to match a
  // registered class exactly.
  const std::string& ClassName() const override { return className_; }

 private:
  std::string className_;
};

// One recorded call. kind: "new", "call" (className is the target's class), "static" or
// "field". Arguments as text: 'a string', int 3, true, @ClassName for an object, null.
struct JavaCall {
  std::string kind;
  std::string className;
  // Constructors are recorded under "<init>".
  std::string member;
  std::vector<std::string> args;
  // Compares all four strings, so a test can compare whole lists of calls, argument types
  // included.
  bool operator==(const JavaCall&) const = default;
};

// Prints a call on one line, such as: static Host.showVideo('level'). A field read also gets
// brackets, which are empty.
inline std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
  out << call.kind << " " << call.className << "." << call.member << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    out << (i > 0 ? ", " : "") << call.args[i];
  }
  return out << ")";
}

// The type prefix keeps an int 3 apart from a long 3. Floating values go through std::to_string,
// so 1.5f becomes "float 1.500000". An empty value and a null object both read "null".
inline std::string DescribeJavaValue(const engine::JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return "int " + std::to_string(i); }
    std::string operator()(int64_t i) const { return "long " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + std::to_string(f); }
    std::string operator()(double d) const { return "double " + std::to_string(d); }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(const engine::JavaRef& o) const {
      return o ? "@" + o->ClassName() : "null";
    }
  };
  return std::visit(Visitor{}, value);
}

// A strict stand-in for the Java world the advertising code talks to: the player class, an
// activity with its content view, the Android classes and the SDK's classes in the default
// package. Anything else (unknown class, member, argument count or type, null receiver) is a
// JavaException. Every call is recorded; runnables posted with "runOnUiThread" wait until the
// test runs the UI thread; the listener proxies are kept so that a test can call them, from any
// thread, as the SDK would.
class RecordingJavaBridge : public engine::JavaBridge {
 public:
  static constexpr const char* kActivityClass = "org.picturepuzzle.app.GameActivity";
  // Ends with a dot, so class names and "listener." are appended directly.
  static constexpr const char* kSdk = "com.tessaly.sdk.";
  static constexpr int32_t kContentId = 16908290;

  // The two shared objects are made in the initializer list because the table entries registered
  // below hand them out.
  RecordingJavaBridge()
      : activity_(std::make_shared<FakeJavaObject>(kActivityClass)),
        content_(std::make_shared<FakeJavaObject>("android.widget.FrameLayout")) {
    const std::string sdk = kSdk;
    Field(engine::kPlayerClass, engine::kCurrentActivityField, activity_);
    Field("android.R$id", "content", kContentId);
    Member("call", kActivityClass, "runOnUiThread", "o");
    // Answers with the content view for any int. The id that was passed shows up only in the
    // recorded arguments.
    Member("call", kActivityClass, "findViewById", "i", [this](auto&) { return content_; });
    Member("call", kActivityClass, "showBls", "s");
    Member("call", kActivityClass, "closeBls", "");
    for (const char* host : {"showIns", "onExit"}) {
      Member("static", kActivityClass, host, "");
    }
    for (const char* host : {"showVideo", "onShowFullVideo"}) {
      Member("static", kActivityClass, host, "s");
    }
    Constructor("android.widget.FrameLayout", "o");
    Member("call", "android.widget.FrameLayout", "addView", "o");
    // A second overload under the same key: Check picks "o" for one argument and "oo" for two.
    Member("call", "android.widget.FrameLayout", "addView", "oo");
    Member("call", "android.widget.FrameLayout", "removeView", "o");
    Constructor("android.widget.FrameLayout$LayoutParams", "iii");
    // Returns a real object, since the caller goes on to call "show" on the result and Call
    // rejects a null receiver.
    Member("static", "android.widget.Toast", "makeText", "osi",
           [](auto&) { return std::make_shared<FakeJavaObject>("android.widget.Toast"); });
    Member("call", "android.widget.Toast", "show", "");
    Member("static", sdk + "TessalySDK", "init", "oso");
    Constructor(sdk + "TessalyBanner", "oso");
    Member("call", sdk + "TessalyBanner", "loadAd", "");
    Constructor(sdk + "TessalyInterstitial", "oso");
    Member("call", sdk + "TessalyInterstitial", "show", "");
    Constructor(sdk + "TessalyRewardVideo", "oso");
    Constructor(sdk + "TessalyFullScreenVideo", "osio");
    for (const std::string video : {"TessalyRewardVideo", "TessalyFullScreenVideo"}) {
      // The flag is read at each call, not at registration, so a test can change the answer
      // between calls or from another thread.
      Member("call", sdk + video, "isReady", "",
             [this](auto&) { return engine::JavaValue(videoReady.load()); });
      Member("call", sdk + video, "show", "");
    }
    Constructor(sdk + "TessalySplash", "");
    Member("call", sdk + "TessalySplash", "loadSplashAd", "ooso");
    for (const char* listener :
         {"OnTyInitListener", "OnTyBannerAdListener", "OnTyInterstitialAdListener",
          "OnTyRewardVideoAdListener", "OnTyFullScreenVideoAdListener", "OnTySplashAdListener"}) {
      interfaces_.push_back(sdk + "listener." + listener);
    }
  }

  // What the SDK's rewarded and full-screen videos answer to "isReady".
  std::atomic<bool> videoReady{true};

  engine::JavaRef Activity() const { return activity_; }
  engine::JavaRef ContentView() const { return content_; }
  // An object of any class, as the SDK hands them over (a banner view).
  static engine::JavaRef MakeObject(const std::string& className) {
    return std::make_shared<FakeJavaObject>(className);
  }

  engine::JavaRef NewObject(const std::string& className, const engine::JavaArgs& args) override {
    // Check comes before Record, so a rejected call throws and leaves no trace in the recorded
    // list.
    Check("new", className, "<init>", args);
    Record({"new", className, "<init>", Describe(args)});
    return std::make_shared<FakeJavaObject>(className);
  }

  engine::JavaValue Call(const engine::JavaRef& target, const std::string& method,
                         const engine::JavaArgs& args) override {
    if (!target) {
      throw engine::JavaException("null receiver for " + method);
    }
    // The lookup uses the class name of the target object, so a method registered for one class is
    // unknown on another.
    const Signature& signature = Check("call", target->ClassName(), method, args);
    Record({"call", target->ClassName(), method, Describe(args)});
    if (method == "runOnUiThread") {
      // Indexing args[0] is valid because Check has just matched the signature "o". That match
      // admits any non-null object, so the cast is what tells a runnable from the rest.
      auto runnable = std::dynamic_pointer_cast<FakeRunnable>(std::get<engine::JavaRef>(args[0]));
      if (!runnable) {
        throw engine::JavaException("runOnUiThread: not a java.lang.Runnable");
      }
      // Locked only now because Record takes the same non-recursive mutex itself.
      std::lock_guard lock(mutex_);
      uiQueue_.push_back(runnable->run);
      return std::monostate{};
    }
    // A signature registered without a result answers with a default JavaValue.
    return signature.result ? signature.result(args) : engine::JavaValue{};
  }

  engine::JavaValue CallStatic(const std::string& className, const std::string& method,
                               const engine::JavaArgs& args) override {
    const Signature& signature = Check("static", className, method, args);
    Record({"static", className, method, Describe(args)});
    return signature.result ? signature.result(args) : engine::JavaValue{};
  }

  engine::JavaValue GetStatic(const std::string& className, const std::string& field) override {
    const Signature& signature = Check("field", className, field, {});
    Record({"field", className, field, {}});
    // Called without a test for emptiness, since "field" entries are registered only through
    // Field, which always supplies a result.
    return signature.result({});
  }

  engine::JavaRef NewProxy(const std::string& interfaceName,
                           std::shared_ptr<engine::JavaProxyHandler> handler) override {
    // Proxies have a name list of their own instead of signatures. Making one is not recorded as a
    // call.
    if (std::find(interfaces_.begin(), interfaces_.end(), interfaceName) == interfaces_.end()) {
      throw engine::JavaException("unknown interface " + interfaceName);
    }
    std::lock_guard lock(mutex_);
    // Handlers are kept in creation order and stay alive as long as the bridge. The returned
    // object carries only the interface name, so a test reaches the handler through Proxy.
    proxies_[interfaceName].push_back(handler);
    return std::make_shared<FakeJavaObject>(interfaceName);
  }

  engine::JavaRef NewRunnable(std::function<void()> run) override {
    // Nothing runs or is recorded here; the body waits inside the object until it is posted with
    // "runOnUiThread".
    return std::make_shared<FakeRunnable>(std::move(run));
  }

  // Runs what was posted to the UI thread, in order, on the calling thread, until none is left.
  void RunUiThread() {
    for (;;) {
      std::function<void()> next;
      {
        // The lock covers only taking the next entry. The runnable runs unlocked because it may
        // call back into the bridge, which locks again. Work it posts joins the end of the queue
        // and runs in this same call, so a runnable that always reposts itself would keep the loop
        // going.
        std::lock_guard lock(mutex_);
        if (uiQueue_.empty()) {
          return;
        }
        next = std::move(uiQueue_.front());
        uiQueue_.erase(uiQueue_.begin());
      }
      next();
    }
  }

  // The index-th proxy made for the interface (simple name, "OnTyBannerAdListener"); -1 the
  // latest. Null if there is none.
  std::shared_ptr<engine::JavaProxyHandler> Proxy(const std::string& simpleName, int index = -1) {
    std::lock_guard lock(mutex_);
    // A name with no proxies, a misspelt one included, gets an empty list here and leads to null,
    // not an exception.
    auto& list = proxies_[std::string(kSdk) + "listener." + simpleName];
    if (list.empty()) {
      return nullptr;
    }
    // Negative indexes count from the end: with 3 proxies, -1 gives 2 and -3 gives 0, while -4
    // gives -1 and is answered with null.
    const int at = index < 0 ? static_cast<int>(list.size()) + index : index;
    return at >= 0 && at < static_cast<int>(list.size()) ? list[at] : nullptr;
  }
  std::size_t ProxyCount(const std::string& simpleName) {
    std::lock_guard lock(mutex_);
    // Counts every proxy made so far; nothing removes one, and ClearCalls leaves them alone.
    return proxies_[std::string(kSdk) + "listener." + simpleName].size();
  }

  std::vector<JavaCall> Calls() const {
    // Returns a copy made under the lock, so a test can walk through it while other threads go on
    // recording.
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The recorded calls of one member name.
  std::vector<JavaCall> CallsOf(std::string_view member) const {
    // Matches the member name alone, across kinds and classes: "show" finds toasts and videos
    // alike, and "<init>" finds every construction.
    std::vector<JavaCall> found;
    for (const JavaCall& call : Calls()) {
      if (call.member == member) {
        found.push_back(call);
      }
    }
    return found;
  }
  // Forgets the recorded calls only. Queued runnables and proxies remain.
  void ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  // The one fake object with a payload; Call recognises it by its type, not by its class name.
  struct FakeRunnable : FakeJavaObject {
    explicit FakeRunnable(std::function<void()> body)
        : FakeJavaObject("java.lang.Runnable"), run(std::move(body)) {}
    std::function<void()> run;
  };
  using Result = std::function<engine::JavaValue(const engine::JavaArgs&)>;
  // One accepted overload, with one letter in `params` for each argument.
  struct Signature {
    std::string params;  // o object, s string, i int, b boolean
    Result result;
  };

  // Builds keys such as "call android.widget.Toast.show". Including the kind keeps a static method
  // apart from an instance method of the same name.
  static std::string Key(const std::string& kind, const std::string& className,
                         const std::string& member) {
    return kind + " " + className + "." + member;
  }
  void Member(const std::string& kind, const std::string& className, const std::string& member,
              std::string params, Result result = {}) {
    // Appends, so registering the same member again adds an overload and leaves the earlier one in
    // place.
    signatures_[Key(kind, className, member)].push_back({std::move(params), std::move(result)});
  }
  void Constructor(const std::string& className, std::string params) {
    // No result is given because NewObject creates the object itself.
    Member("new", className, "<init>", std::move(params));
  }
  void Field(const std::string& className, const std::string& field, engine::JavaValue value) {
    // The value is captured by copy, so each read of an object field yields the same shared
    // object.
    Member("field", className, field, "", [value](auto&) { return value; });
  }

  // Strict on both count and type: "osi" accepts an object, a string and an int32_t, but not an
  // int64_t in the last place. Long, float and double values have no letter and are always
  // refused.
  static bool Matches(const std::string& params, const engine::JavaArgs& args) {
    if (params.size() != args.size()) {
      return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
      const engine::JavaValue& arg = args[i];
      // A null object fails to match "o". The type test stands before std::get, which would throw
      // on another alternative.
      const bool ok = (params[i] == 'o' && std::holds_alternative<engine::JavaRef>(arg) &&
                       std::get<engine::JavaRef>(arg) != nullptr) ||
                      (params[i] == 's' && std::holds_alternative<std::string>(arg)) ||
                      (params[i] == 'i' && std::holds_alternative<int32_t>(arg)) ||
                      (params[i] == 'b' && std::holds_alternative<bool>(arg));
      if (!ok) {
        return false;
      }
    }
    return true;
  }

  // Returns the first overload that fits, or throws with a message that tells an unknown member
  // from wrong arguments. The reference points into the table and stays valid because nothing is
  // registered after construction.
  const Signature& Check(const std::string& kind, const std::string& className,
                         const std::string& member, const engine::JavaArgs& args) const {
    auto found = signatures_.find(Key(kind, className, member));
    if (found == signatures_.end()) {
      throw engine::JavaException("no " + Key(kind, className, member));
    }
    for (const Signature& signature : found->second) {
      if (Matches(signature.params, args)) {
        return signature;
      }
    }
    throw engine::JavaException("wrong arguments for " + Key(kind, className, member));
  }

  static std::vector<std::string> Describe(const engine::JavaArgs& args) {
    std::vector<std::string> out;
    for (const engine::JavaValue& arg : args) {
      out.push_back(DescribeJavaValue(arg));
    }
    return out;
  }
  // Takes the mutex itself, so the caller must not already hold it.
  void Record(JavaCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  const engine::JavaRef activity_;
  const engine::JavaRef content_;
  std::map<std::string, std::vector<Signature>> signatures_;  // fixed after construction
  std::vector<std::string> interfaces_;
  // Guards the three containers declared below it.
  mutable std::mutex mutex_;
  std::vector<JavaCall> calls_;
  std::vector<std::function<void()>> uiQueue_;
  // Keyed by the full interface name; Proxy and ProxyCount add the package prefix to the simple
  // name.
  std::map<std::string, std::vector<std::shared_ptr<engine::JavaProxyHandler>>> proxies_;
};

}  // namespace test
