// The in-process Java runtime: strict like a VM, proxies by method name, the call record.
#include "engine/platform/java_runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

using ::testing::HasSubstr;

// The object behind demo.Greeter. The class name given to JavaInstance has to match the registered
// one, since the runtime finds the methods of a receiver through it.
class Greeter : public JavaInstance {
 public:
  explicit Greeter(std::string greeting)
      : JavaInstance("demo.Greeter"), greeting(std::move(greeting)) {}
  std::string greeting;
};

// Keeps a text of each call that gets through to it, so tests can tell a call refused by the
// runtime from one the handler received.
class Echo : public JavaProxyHandler {
 public:
  JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
    // Recorded before the name is looked at, so a method that ends in the exception below is still
    // in the list.
    calls.push_back(method + JavaArgsText(args));
    if (method == "onName") {
      return std::string("handled");
    }
    throw JavaException("Echo does not implement " + method);
  }
  std::vector<std::string> calls;
};

class JavaRuntimeTest : public ::testing::Test {
 protected:
  // Registers a small class world shared by the tests: two interfaces, a base class, and a Greeter
  // that inherits from it. The lambdas are kept by the runtime, which is a member of this fixture,
  // so capturing this is valid for as long as they can be called.
  JavaRuntimeTest() {
    runtime.Register(
        JavaClass("demo.Listener").AsInterface().Declare("onName", {"java.lang.String"}));
    // Has the same method and signature as demo.Listener on purpose: a proxy of it can be refused
    // as a listener just for its interface, not for a missing method.
    runtime.Register(JavaClass("demo.Other").AsInterface().Declare("onName", {"java.lang.String"}));
    runtime.Register(
        JavaClass("demo.Base")
            .Method("hello", {}, [](const JavaRef& self, const JavaArgs&) -> JavaValue {
              // The cast is unchecked. It holds because demo.Base has no constructor here, so the
              // receivers that reach this method are Greeter objects created through the derived
              // class.
              return static_cast<Greeter&>(*self).greeting;
            }));
    runtime.Register(
        JavaClass("demo.Greeter")
            .Extends("demo.Base")
            .Constructor({"java.lang.String"},
                         [](const JavaArgs& args) -> JavaRef {
                           // The runtime matches arguments against the declared signature before
                           // it calls this, so argument 0 is a string here.
                           return std::make_shared<Greeter>(JavaString(args, 0));
                         })
            .Method("repeat", {"int"},
                    [](const JavaRef& self, const JavaArgs& args) -> JavaValue {
                      std::string out;
                      // A count of zero or less skips the loop and gives an empty string.
                      for (int i = 0; i < JavaInt(args, 0); ++i) {
                        out += static_cast<Greeter&>(*self).greeting;
                      }
                      return out;
                    })
            .Method("tell", {"demo.Listener"},
                    [this](const JavaRef& self, const JavaArgs& args) -> JavaValue {
                      const JavaRef listener = JavaObjectArg(args, 0);
                      // A listener sends control back through the runtime to its handler, and the
                      // handler's answer becomes the result of tell: with Echo that is "handled".
                      // A null listener is a legal argument and gives "nobody" without a callback.
                      return listener ? runtime.Callback(listener, "onName",
                                                         {static_cast<Greeter&>(*self).greeting})
                                      : JavaValue(std::string("nobody"));
                    })
            .StaticMethod("twice", {"int"},
                          [](const JavaArgs& args) -> JavaValue { return JavaInt(args, 0) * 2; })
            .StaticField("VERSION", [] { return JavaValue(int32_t{3}); }));
  }

  // The message of the JavaException `fn` throws, or "" when it throws none.
  template <class F>
  static std::string Thrown(F&& fn) {
    // Other exception types are not caught and fail the test by themselves. An empty result stands
    // for no exception, so callers that expect one check that the message is not empty.
    try {
      fn();
    } catch (const JavaException& e) {
      return e.what();
    }
    return "";
  }

  JavaRuntime runtime;
};

TEST_F(JavaRuntimeTest, WellFormedCallsReachTheStandIns) {
  const JavaRef greeter = runtime.NewObject("demo.Greeter", {std::string("hi")});
  EXPECT_EQ(greeter->ClassName(), "demo.Greeter");
  // std::get throws when the variant holds another type, so these lines check the type of each
  // result as well as its value.
  EXPECT_EQ(std::get<std::string>(runtime.Call(greeter, "repeat", {int32_t{3}})), "hihihi");
  EXPECT_EQ(std::get<std::string>(runtime.Call(greeter, "hello", {})), "hi");  // inherited
  EXPECT_EQ(std::get<int32_t>(runtime.CallStatic("demo.Greeter", "twice", {int32_t{21}})), 42);
  EXPECT_EQ(std::get<int32_t>(runtime.GetStatic("demo.Greeter", "VERSION")), 3);
  // An object parameter takes null, as in Java.
  EXPECT_EQ(std::get<std::string>(runtime.Call(greeter, "tell", {JavaRef{}})), "nobody");
  EXPECT_TRUE(runtime.UnknownParameterTypes().empty());
}

TEST_F(JavaRuntimeTest, MistakesThrowNamingClassAndMember) {
  auto handler = std::make_shared<Echo>();
  const JavaRef greeter = runtime.NewObject("demo.Greeter", {std::string("hi")});
  const JavaRef wrongInterface = runtime.NewProxy("demo.Other", handler);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> mentions;
  };
  // Each case pairs one wrong call with fragments its message has to contain. Where arguments do
  // not fit, the message spells the call with the types actually passed, as in
  // repeat(java.lang.String). The long case shows that an int64_t is not narrowed to int, even
  // though 3 would fit.
  const std::vector<Case> cases = {
      {"unknown class",
       [&] { runtime.NewObject("demo.Missing", {}); },
       {"ClassNotFound", "demo.Missing", "constructor"}},
      {"unknown static class",
       [&] { runtime.CallStatic("demo.Missing", "run", {}); },
       {"demo.Missing", "run"}},
      {"unknown method", [&] { runtime.Call(greeter, "shout", {}); }, {"demo.Greeter", "shout"}},
      {"unknown static method",
       [&] { runtime.CallStatic("demo.Greeter", "thrice", {int32_t{1}}); },
       {"demo.Greeter", "thrice"}},
      {"unknown field",
       [&] { runtime.GetStatic("demo.Greeter", "NAME"); },
       {"NoSuchField", "demo.Greeter", "NAME"}},
      {"too few arguments",
       [&] { runtime.Call(greeter, "repeat", {}); },
       {"demo.Greeter", "repeat", "repeat(int)"}},
      {"too many arguments",
       [&] {
         runtime.NewObject("demo.Greeter", {std::string("a"), int32_t{1}});
       },
       {"demo.Greeter", "<init>"}},
      {"String for int",
       [&] { runtime.Call(greeter, "repeat", {std::string("3")}); },
       {"demo.Greeter.repeat(java.lang.String)"}},
      {"int for String",
       [&] { runtime.NewObject("demo.Greeter", {int32_t{3}}); },
       {"demo.Greeter.<init>(int)"}},
      {"long for int",
       [&] { runtime.CallStatic("demo.Greeter", "twice", {int64_t{3}}); },
       {"demo.Greeter.twice(long)"}},
      {"object for String",
       [&] { runtime.NewObject("demo.Greeter", {greeter}); },
       {"demo.Greeter.<init>(demo.Greeter)"}},
      {"proxy of the wrong interface",
       [&] { runtime.Call(greeter, "tell", {wrongInterface}); },
       {"demo.Greeter.tell", "demo.Other"}},
      {"null receiver",
       [&] { runtime.Call(nullptr, "repeat", {int32_t{1}}); },
       {"NullPointer", "repeat"}},
      {"interface constructed",
       [&] { runtime.NewObject("demo.Listener", {}); },
       {"demo.Listener", "interface"}},
      {"proxy of a class",
       [&] { runtime.NewProxy("demo.Greeter", handler); },
       {"demo.Greeter", "not an interface"}},
  };
  for (const Case& c : cases) {
    const std::string message = Thrown(c.call);
    // Stops at the first case that throws nothing, because searching an empty message would only
    // add misleading failures.
    ASSERT_FALSE(message.empty()) << c.what << ": no exception";
    for (const std::string& mention : c.mentions) {
      EXPECT_THAT(message, HasSubstr(mention)) << c.what;
    }
  }
}

TEST_F(JavaRuntimeTest, ProxiesDispatchByNameAndAreCheckedAgainstTheirInterface) {
  auto handler = std::make_shared<Echo>();
  const JavaRef listener = runtime.NewProxy("demo.Listener", handler);
  const JavaRef greeter = runtime.NewObject("demo.Greeter", {std::string("hey")});
  // The call goes from tell through Callback to Echo::Invoke, and the returned string travels the
  // same way back.
  EXPECT_EQ(std::get<std::string>(runtime.Call(greeter, "tell", {listener})), "handled");
  EXPECT_EQ(handler->calls, std::vector<std::string>{"onName(\"hey\")"});
  // The Java side may only call what the interface declares, with its argument types.
  EXPECT_THAT(Thrown([&] { runtime.Callback(listener, "onAge", {}); }), HasSubstr("demo.Listener"));
  EXPECT_THAT(Thrown([&] { runtime.Callback(listener, "onName", {int32_t{1}}); }),
              HasSubstr("onName"));
  // Still the one call made through tell: both refused callbacks were stopped before they reached
  // the handler.
  EXPECT_EQ(handler->calls.size(), 1u);

  int ran = 0;
  const JavaRef runnable = runtime.NewRunnable([&] { ++ran; });
  // The function has run by the time Callback returns, so the counter can be read at once without
  // waiting.
  runtime.Callback(runnable, "run", {});
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(runtime.IsAssignable(runnable->ClassName(), "java.lang.Runnable"));
}

TEST_F(JavaRuntimeTest, RecordsEveryCallAsText) {
  const JavaRef greeter = runtime.NewObject("demo.Greeter", {std::string("hi")});
  runtime.Call(greeter, "repeat", {int32_t{2}});
  runtime.GetStatic("demo.Greeter", "VERSION");
  // The proxy is an argument, so it is created first and recorded before tell.
  runtime.Call(greeter, "tell", {runtime.NewProxy("demo.Listener", std::make_shared<Echo>())});
  try {
    // The refused call has to leave a record too, which is why the exception is swallowed here and
    // the record is checked below.
    runtime.Call(greeter, "repeat", {std::string("x")});
  } catch (const JavaException&) {
  }
  std::vector<std::string> texts;
  for (const JavaCallRecord& call : runtime.Calls()) {
    texts.push_back(call.Text());
  }
  // Seven records from five statements: the tell statement yields three, namely the proxy, the
  // call and the callback made inside it. The callback follows tell although it finishes first, so
  // records stand in the order in which calls begin.
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "new demo.Greeter(\"hi\")");
  // Objects appear by short class name and a number: the greeter is 1 and the proxy, made later,
  // is 2.
  EXPECT_EQ(texts[1], "Greeter@1.repeat(2)");
  EXPECT_EQ(texts[2], "demo.Greeter.VERSION");
  EXPECT_EQ(texts[3], "proxy demo.Listener");
  EXPECT_EQ(texts[4], "Greeter@1.tell(Listener$Proxy@2)");
  EXPECT_EQ(texts[5], "callback Listener$Proxy@2.onName(\"hi\")");
  EXPECT_THAT(texts[6], HasSubstr("Greeter@1.repeat(\"x\") !! java.lang.NoSuchMethodError"));
  EXPECT_EQ(runtime.CallCount(), 7);
}

TEST_F(JavaRuntimeTest, CallsFromManyThreadsAreAllRecorded) {
  const JavaRef greeter = runtime.NewObject("demo.Greeter", {std::string("a")});
  // Drops the record of the constructor call, so the total below is exactly 4 threads times 200
  // calls = 800.
  runtime.ClearCalls();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The threads share one runtime and one receiver without a lock of their own, so the runtime
    // has to do the locking. An exception that left this lambda would end the whole process, not
    // just fail the test.
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        runtime.Call(greeter, "repeat", {int32_t{1}});
      }
    });
  }
  for (std::thread& thread : threads) {
    // Joining comes before the count is read, so no call is still under way; destroying a thread
    // that was not joined would also end the process.
    thread.join();
  }
  EXPECT_EQ(runtime.CallCount(), 800);
}

}  // namespace
}  // namespace engine
