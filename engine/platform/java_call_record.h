#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One call across the bridge, as the runtime saw it.
struct JavaCallRecord {
  enum class Kind {
    New,          // new className(args)
    Call,         // receiver.member(args), made by the game
    CallStatic,   // className.member(args)
    GetStatic,    // className.member
    NewProxy,     // a proxy for interface className
    NewRunnable,  // a runnable
    Callback,     // receiver.member(args), made by the Java side on a proxy or runnable
  };

  int64_t sequence = 0;  // 1 = the first call since start
  Kind kind = Kind::Call;
  std::string className;  // the class or interface ("null" for a null receiver)
  std::string receiver;   // calls: the receiver as text ("FrameLayout@3"); else empty
  std::string member;     // method or field name, "<init>" for constructors
  std::string args;       // the argument list as text: (1, "pos", FrameLayout@3, null)
  std::string error;      // the JavaException's message when the call failed

  // One line: new com.x.Banner(Activity@1, "b", ...) / FrameLayout@3.addView(View@5) /
  // android.R$id.content; a failed call ends in " !! <error>".
  std::string Text() const;
};

}  // namespace engine
