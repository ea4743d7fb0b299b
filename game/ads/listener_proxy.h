#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/java_bridge.h"

class TessalyContext;

// The game side of one of the SDK's listener interfaces. The SDK calls it on a thread of its
// own: each method runs inside the engine guard there, and whatever it does to the game goes
// to the main thread through the context. A method the interface does not have is a
// JavaException for the caller.
class ListenerProxy : public engine::JavaProxyHandler {
 public:
  engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) final;
  const std::string& InterfaceName() const { return interfaceName_; }

 protected:
  using Method = std::function<void(const engine::JavaArgs&)>;
  ListenerProxy(std::shared_ptr<TessalyContext> context, std::string interfaceName);
  // Called by the derived constructor only: the table is fixed before any thread sees it.
  void On(const std::string& method, Method handler);

  const std::shared_ptr<TessalyContext> context_;

 private:
  std::string interfaceName_;
  std::map<std::string, Method> methods_;
};

// The proxy as a Java object implementing its interface.
engine::JavaRef NewJavaListener(TessalyContext& context, std::shared_ptr<ListenerProxy> proxy);
