/*
 * Keeps a table from Java method name to C++ handler and routes calls from the Java side through
 * it. Derived constructors fill the table with On, NewJavaListener wraps the finished object, and
 * Invoke looks the name up for each call.
 */
#include "game/ads/listener_proxy.h"

#include "engine/core/guard.h"
#include "game/ads/tessaly_context.h"

ListenerProxy::ListenerProxy(std::shared_ptr<TessalyContext> context, std::string interfaceName)
    : context_(std::move(context)), interfaceName_(std::move(interfaceName)) {}

void ListenerProxy::On(const std::string& method, Method handler) {
  methods_[method] = std::move(handler);
}

engine::JavaValue ListenerProxy::Invoke(const std::string& method, const engine::JavaArgs& args) {
  auto found = methods_.find(method);
  if (found == methods_.end()) {
    throw engine::JavaException(interfaceName_ + " has no method '" + method + "'");
  }
  engine::Guard([&] { return interfaceName_ + "." + method; }, [&] { found->second(args); });
  return std::monostate{};
}

engine::JavaRef NewJavaListener(TessalyContext& context, std::shared_ptr<ListenerProxy> proxy) {
  // Copied first, because the move in the next statement leaves proxy empty.
  const std::string interfaceName = proxy->InterfaceName();
  return context.Java()->NewProxy(interfaceName, std::move(proxy));
}
