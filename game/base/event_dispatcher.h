#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/base/event_name.h"

// The game's publish/subscribe bus: static, main thread only, synchronous.
//
// Handlers registered while a dispatch runs are deferred to the tmp maps and join the live
// lists when the outermost dispatch ends; dead handlers (target destroyed)
// are skipped and swept out at that moment too. An exception from a handler ends the
// dispatch and reaches the sender, but the depth is restored and the merge and sweep still
// run, so the bus is never left "inside a dispatch".
class EventDispatcher {
 public:
  struct EmptyHandler {
    engine::Ref<engine::Object> target;
    std::function<void()> call;
  };
  struct ArgsHandler {
    engine::Ref<engine::Object> target;
    std::function<void(const engine::Args&)> call;
  };
  // Lists are shared so that a list removed (Remove) while it is being walked lives on until
  // the walk ends.
  using EmptyList = std::shared_ptr<std::vector<EmptyHandler>>;
  using ArgsList = std::shared_ptr<std::vector<ArgsHandler>>;
  using EmptyMap = std::map<EventName, EmptyList>;
  using ArgsMap = std::map<EventName, ArgsList>;

  static std::int32_t stack;
  static std::optional<EmptyMap> emptyEvents;
  static std::optional<ArgsMap> argsEvents;
  static std::optional<EmptyMap> tmpEmptyEvents;
  static std::optional<ArgsMap> tmpArgsEvents;

  // `target` is the object the handler belongs to (usually the registering component). A null
  // target or an empty handler throws std::invalid_argument.
  static void Add(EventName event, engine::Object* target, std::function<void()> handler);
  static void Add(EventName event, engine::Object* target,
                  std::function<void(const engine::Args&)> handler);
  static void Remove(EventName event);
  static void SendEvent(EventName event, const engine::Args& args = {});
  // SendEvent(EventName::GameSelect, gameId): the values become the argument array.
  template <class... T>
  requires(sizeof...(T) > 0 &&
           !(sizeof...(T) == 1 && (std::is_same_v<std::remove_cvref_t<T>, engine::Args> &&
                                   ...))) static void SendEvent(EventName event, T&&... values) {
    SendEvent(event, engine::Args{std::any(std::forward<T>(values))...});
  }

  // Back to the state at process start (tests only).
  static void ResetForTests();

 private:
  static void Settle();
};
