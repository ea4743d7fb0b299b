/*
 * Turns one recorded bridge call into a single line of text: the kind selects which fields are
 * joined and how, and other fields are ignored.
 */
#include "engine/platform/java_call_record.h"

namespace engine {

std::string JavaCallRecord::Text() const {
  std::string text;
  switch (kind) {
    case Kind::New:
      text = "new " + className + args;
      break;
    case Kind::Call:
      text = receiver + "." + member + args;
      break;
    case Kind::Callback:
      text = "callback " + receiver + "." + member + args;
      break;
    case Kind::CallStatic:
      text = className + "." + member + args;
      break;
    case Kind::GetStatic:
      text = className + "." + member;
      break;
    case Kind::NewProxy:
      text = "proxy " + className;
      break;
    case Kind::NewRunnable:
      text = "runnable";
      break;
  }
  // Applies to each kind alike, so a failed call still shows what was attempted before the error.
  if (!error.empty()) {
    text += " !! " + error;
  }
  return text;
}

}  // namespace engine
