/*
 * Keeps two static tables of handlers by event, one for handlers without arguments and one for
 * those with, and calls them from SendEvent. Each table has a deferred twin: while stack is not
 * zero, new handlers go there, and Settle merges them when the outermost dispatch ends. Handlers
 * with a dead target are skipped during a walk and swept out afterwards. The tables have no lock,
 * so all calls must come from one thread.
 */
#include "game/base/event_dispatcher.h"

#include <algorithm>
#include <stdexcept>

std::int32_t EventDispatcher::stack = 0;
std::optional<EventDispatcher::EmptyMap> EventDispatcher::emptyEvents;
std::optional<EventDispatcher::ArgsMap> EventDispatcher::argsEvents;
std::optional<EventDispatcher::EmptyMap> EventDispatcher::tmpEmptyEvents;
std::optional<EventDispatcher::ArgsMap> EventDispatcher::tmpArgsEvents;

namespace {

// Liveness comes from the object itself: a live object may well be named "null".
template <class Handler>
bool IsDead(const Handler& handler) {
  return !handler.target;
}

template <class Map, class List = typename Map::mapped_type>
void Register(std::optional<Map>& live, std::optional<Map>& deferred, EventName event,
              typename List::element_type::value_type handler) {
  if (!live) {
    live.emplace();
    deferred.emplace();
  }
  // The live and deferred entries are made together and Remove erases both, so target[event] below
  // finds a list in either table.
  if (live->find(event) == live->end()) {
    (*live)[event] = std::make_shared<typename List::element_type>();
    (*deferred)[event] = std::make_shared<typename List::element_type>();
  }
  // During a dispatch the live list must not grow: push_back could reallocate it and leave Walk's
  // handler reference dangling.
  auto& target = EventDispatcher::stack != 0 ? *deferred : *live;
  target[event]->push_back(std::move(handler));
}

// Walks a snapshot of the list pointer: a Remove during the walk drops the map entry but not
// the list being walked.
template <class Map, class Call>
void Walk(const std::optional<Map>& live, EventName event, Call call) {
  if (!live) {
    return;
  }
  auto found = live->find(event);
  if (found == live->end()) {
    return;
  }
  const auto list = found->second;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& handler = (*list)[i];
    // Tested just before each call, so a target destroyed by an earlier handler in the same walk
    // is skipped.
    if (!IsDead(handler)) {
      call(handler);
    }
  }
}

template <class Map>
void Merge(std::optional<Map>& deferred, std::optional<Map>& live) {
  if (!deferred) {
    return;
  }
  for (auto& [event, pending] : *deferred) {
    auto& list = (*live)[event];
    if (!list) {
      list = std::make_shared<typename Map::mapped_type::element_type>();
    }
    // Pending handlers go last: live A, B and pending C give A, B, C. Clearing then keeps C from
    // being added again at the next settle.
    list->insert(list->end(), pending->begin(), pending->end());
    pending->clear();
  }
}

template <class Map>
void Sweep(std::optional<Map>& live) {
  if (!live) {
    return;
  }
  for (auto& [event, list] : *live) {
    std::erase_if(*list, [](const auto& handler) { return IsDead(handler); });
  }
}

void CheckTarget(const engine::Object* target, bool hasHandler) {
  if (target == nullptr) {
    throw std::invalid_argument("EventDispatcher::Add: a handler needs a target object");
  }
  if (!hasHandler) {
    throw std::invalid_argument("EventDispatcher::Add: the handler is empty");
  }
}

// Raises the depth for one dispatch and settles when the outermost one ends, also when a
// handler's exception unwinds through it.
class DispatchDepth {
 public:
  explicit DispatchDepth(void (*settle)()) : settle_(settle) { ++EventDispatcher::stack; }
  ~DispatchDepth() {
    // An outer dispatch raises the depth from 0 to 1 and a nested one to 2. Leaving the nested one
    // gives 1 and settles nothing, because the outer walk is still indexing its list; leaving the
    // outer one gives 0 and settles.
    if (--EventDispatcher::stack == 0) {
      settle_();
    }
  }
  DispatchDepth(const DispatchDepth&) = delete;
  DispatchDepth& operator=(const DispatchDepth&) = delete;

 private:
  void (*settle_)();
};

}  // namespace

void EventDispatcher::Add(EventName event, engine::Object* target, std::function<void()> handler) {
  CheckTarget(target, static_cast<bool>(handler));
  Register(emptyEvents, tmpEmptyEvents, event, EmptyHandler{target, std::move(handler)});
}

void EventDispatcher::Add(EventName event, engine::Object* target,
                          std::function<void(const engine::Args&)> handler) {
  CheckTarget(target, static_cast<bool>(handler));
  Register(argsEvents, tmpArgsEvents, event, ArgsHandler{target, std::move(handler)});
}

// Drops both kinds of handler, live and pending. A walk already under way still finishes the list
// it holds.
void EventDispatcher::Remove(EventName event) {
  if (emptyEvents) {
    emptyEvents->erase(event);
  }
  if (argsEvents) {
    argsEvents->erase(event);
  }
  if (tmpEmptyEvents) {
    tmpEmptyEvents->erase(event);
  }
  if (tmpArgsEvents) {
    tmpArgsEvents->erase(event);
  }
}

void EventDispatcher::SendEvent(EventName event, const engine::Args& args) {
  // Declared before the walks so that one depth spans both and settling comes after them. An
  // argument handler added by a handler of the first walk therefore waits for a later SendEvent.
  DispatchDepth depth(&EventDispatcher::Settle);
  Walk(emptyEvents, event, [](const EmptyHandler& handler) { handler.call(); });
  Walk(argsEvents, event, [&](const ArgsHandler& handler) { handler.call(args); });
}

void EventDispatcher::Settle() {
  // Merging comes before sweeping, so a pending handler whose target has died meanwhile is removed
  // in the same pass.
  Merge(tmpEmptyEvents, emptyEvents);
  Merge(tmpArgsEvents, argsEvents);
  Sweep(emptyEvents);
  Sweep(argsEvents);
}

void EventDispatcher::ResetForTests() {
  stack = 0;
  emptyEvents.reset();
  argsEvents.reset();
  tmpEmptyEvents.reset();
  tmpArgsEvents.reset();
}
