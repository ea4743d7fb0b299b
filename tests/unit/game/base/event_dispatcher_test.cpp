/*
 * Pins down the order and the timing rules of the static event bus. Outside a dispatch, Add puts a
 * handler straight into the live lists; during one it goes to the tmp lists. SendEvent raises the
 * depth in stack, runs the handlers without arguments and then those with them, and at the
 * outermost end sweeps handlers of dead targets and merges the waiting ones. Tests record handler
 * names in calls and look into the bus's own maps to tell live from waiting.
 */
#include "game/base/event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace {

class EventDispatcherTest : public ::testing::Test {
 protected:
  // The bus is static and would carry handlers from one test into the next.
  EventDispatcherTest() { EventDispatcher::ResetForTests(); }
  // The body runs before the members are destroyed, so handlers that capture this fixture are gone
  // while calls and owner still exist.
  ~EventDispatcherTest() override { EventDispatcher::ResetForTests(); }

  // A handler that records its name.
  std::function<void()> Note(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  // Records the argument count and not the values: one argument gives "args1(1)".
  std::function<void(const engine::Args&)> NoteArgs(std::string name) {
    return [this, name](const engine::Args& args) {
      calls.push_back(name + "(" + std::to_string(args.size()) + ")");
    };
  }
  // Counts dead handlers too until a sweep removes them. The map must exist and hold the event, so
  // an Add without arguments has to come first; at() throws for an unknown event.
  std::size_t LiveEmpty(EventName event) const {
    return EventDispatcher::emptyEvents->at(event)->size();
  }

  engine::Object owner{"Owner"};
  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, MapsStartAbsentAndAreCreatedInPairsPerKind) {
  EventDispatcher::SendEvent(EventName::GameOver);  // before any registration: nothing
  EXPECT_FALSE(EventDispatcher::emptyEvents || EventDispatcher::argsEvents);
  EXPECT_EQ(EventDispatcher::stack, 0);

  EventDispatcher::Add(EventName::GameOver, &owner, Note("a"));
  ASSERT_TRUE(EventDispatcher::emptyEvents && EventDispatcher::tmpEmptyEvents);
  EXPECT_FALSE(EventDispatcher::argsEvents || EventDispatcher::tmpArgsEvents);
  // Registered outside a dispatch, the handler is live at once and the waiting list stays empty.
  EXPECT_TRUE(EventDispatcher::tmpEmptyEvents->at(EventName::GameOver)->empty());
}

TEST_F(EventDispatcherTest, HandlersWithoutArgumentsRunFirstThenInRegistrationOrder) {
  EventDispatcher::Add(EventName::GameSelect, &owner, NoteArgs("args1"));
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("empty1"));
  EventDispatcher::Add(EventName::GameSelect, &owner, NoteArgs("args2"));
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("empty1"));  // twice: called twice
  // The 7 arrives as an array of one, hence "(1)". Although args1 was registered first, both
  // empty1 calls precede it.
  EventDispatcher::SendEvent(EventName::GameSelect, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"empty1", "empty1", "args1(1)", "args2(1)"}));
}

TEST_F(EventDispatcherTest, ArgumentArrayReachesHandlersAsSent) {
  int got = 0;
  EventDispatcher::Add(EventName::GameSelect, &owner,
                       [&](const engine::Args& args) { got = std::any_cast<int>(args.at(0)); });
  EventDispatcher::SendEvent(EventName::GameSelect, 42);
  EXPECT_EQ(got, 42);
  // A ready-made array is passed on as it is. Wrapped once more, element 0 would be an array and
  // the any_cast to int would throw.
  EventDispatcher::SendEvent(EventName::GameSelect, engine::Args{std::any(5)});
  EXPECT_EQ(got, 5);
}

TEST_F(EventDispatcherTest, GameOverWithEmptyArrayReachesBothKindsOfItsOwnHandlersOnly) {
  EventDispatcher::Add(EventName::GameOver, &owner, Note("gameOver"));
  EventDispatcher::Add(EventName::GameSelect, &owner, NoteArgs("select"));
  EventDispatcher::SendEvent(EventName::GameOver, engine::Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"gameOver"}));
}

TEST_F(EventDispatcherTest, HandlerAddedDuringDispatchWaitsForTheNextOne) {
  EventDispatcher::Add(EventName::GameSelect, &owner, [&] {
    calls.push_back("first");
    EventDispatcher::Add(EventName::GameSelect, &owner, Note("second"));
  });
  EventDispatcher::SendEvent(EventName::GameSelect);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(EventDispatcher::tmpEmptyEvents->at(EventName::GameSelect)->empty())
      << "merged after the outermost dispatch";
  calls.clear();
  // This dispatch registers another "second", which again has to wait, so the name appears once
  // and not twice.
  EventDispatcher::SendEvent(EventName::GameSelect);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// The window opened by a GameSelect handler subscribes to GameSelectImage at creation.
TEST_F(EventDispatcherTest, ArgumentHandlerRegisteredDuringAnotherEventGoesLiveAfterIt) {
  EventDispatcher::Add(EventName::GameSelect, &owner, [&](const engine::Args&) {
    EventDispatcher::Add(EventName::GameSelectImage, &owner, NoteArgs("window"));
    EXPECT_EQ(EventDispatcher::tmpArgsEvents->at(EventName::GameSelectImage)->size(), 1u);
    EventDispatcher::SendEvent(EventName::GameSelectImage, 1);  // nested: not yet
  });
  EventDispatcher::SendEvent(EventName::GameSelect, 3);
  EXPECT_TRUE(calls.empty());
  // The merge after GameSelect covers the lists of other events as well, so the handler that the
  // nested send could not reach is live now.
  EventDispatcher::SendEvent(EventName::GameSelectImage, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"window(1)"}));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsCompletelyAndSettlesOnlyAtTheOuterEnd) {
  engine::Object* doomed = nullptr;
  auto doomedOwner = std::make_unique<engine::Object>("Doomed");
  doomed = doomedOwner.get();
  EventDispatcher::Add(EventName::GameOver, doomed, Note("doomed"));
  EventDispatcher::Add(EventName::GameSelect, &owner, [&] {
    calls.push_back("outer1");
    doomedOwner.reset();
    EventDispatcher::Add(EventName::GameOver, &owner, Note("late"));
    EventDispatcher::SendEvent(EventName::GameOver);
    // The nested send raised the depth to 2 and has lowered it again; 1 is the GameSelect dispatch
    // still running.
    EXPECT_EQ(EventDispatcher::stack, 1);
    // The two are the dead "doomed" and "inner"; "late" still waits in the tmp list. Changing the
    // list here could disturb an outer walk over it.
    EXPECT_EQ(LiveEmpty(EventName::GameOver), 2u) << "no sweep or merge inside a nested dispatch";
  });
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("outer2"));
  EventDispatcher::Add(EventName::GameOver, &owner, Note("inner"));
  // "inner" was added outside a dispatch: live. Order of GameOver's list: doomed, inner.
  EventDispatcher::SendEvent(EventName::GameSelect);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
  const auto& gameOver = *EventDispatcher::emptyEvents->at(EventName::GameOver);
  // One handler swept and one merged leave the size at 2 - 1 + 1 = 2, so the size alone proves
  // nothing and the owners' names are checked too.
  ASSERT_EQ(gameOver.size(), 2u);
  EXPECT_EQ(gameOver[0].target.ToString(), "Owner") << "doomed swept, late merged";
  EXPECT_EQ(gameOver[1].target.ToString(), "Owner");
  calls.clear();
  EventDispatcher::SendEvent(EventName::GameOver);
  EXPECT_EQ(calls, (std::vector<std::string>{"inner", "late"}));
  (void)doomed;
}

// Liveness is the object's own, not its text form: an object named "null" is alive.
TEST_F(EventDispatcherTest, ALiveTargetNamedNullIsCalledAndKept) {
  engine::Object named("null");
  EventDispatcher::Add(EventName::GameOver, &named, Note("named"));
  EventDispatcher::SendEvent(EventName::GameOver);
  // The second send is the telling one: a handler wrongly swept after the first would be missing
  // here.
  EventDispatcher::SendEvent(EventName::GameOver);
  EXPECT_EQ(calls, (std::vector<std::string>{"named", "named"}));
  EXPECT_EQ(LiveEmpty(EventName::GameOver), 1u);
}

TEST_F(EventDispatcherTest, DeadTargetIsSkippedAndSweptAfterAnyOutermostDispatch) {
  auto target = std::make_unique<engine::Object>("Window");
  EventDispatcher::Add(EventName::GameSelectImage, target.get(), NoteArgs("window"));
  EventDispatcher::Add(EventName::GameOver, target.get(), Note("window"));
  target.reset();
  // The sweep covers the lists of both kinds for every event, not just those of the event sent.
  EventDispatcher::SendEvent(EventName::ModalMessage);  // an event nobody handles
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(EventDispatcher::argsEvents->at(EventName::GameSelectImage)->empty());
  EXPECT_TRUE(EventDispatcher::emptyEvents->at(EventName::GameOver)->empty());
}

TEST_F(EventDispatcherTest, TargetDestroyedEarlierInTheSameDispatchIsSkipped) {
  auto victim = std::make_unique<engine::Object>("Victim");
  // The victim is alive when the dispatch starts and gone when its turn comes, so liveness has to
  // be tested right before each call.
  EventDispatcher::Add(EventName::GameOver, &owner, [&] { victim.reset(); });
  EventDispatcher::Add(EventName::GameOver, victim.get(), Note("victim"));
  EventDispatcher::SendEvent(EventName::GameOver);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, RemoveDuringDispatchFinishesTheWalkedListAndDropsTheOtherKind) {
  EventDispatcher::Add(EventName::GameSelect, &owner, [&] {
    calls.push_back("a");
    EventDispatcher::Remove(EventName::GameSelect);
  });
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("b"));
  EventDispatcher::Add(EventName::GameSelect, &owner, NoteArgs("args"));
  // "b" still runs because the walk over the list in progress is finished. The argument handlers
  // are looked up only after that, and by then Remove has dropped them.
  EventDispatcher::SendEvent(EventName::GameSelect, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // Remove erases the event's entry instead of emptying its list, so the next Add has to create
  // the lists anew.
  EXPECT_EQ(EventDispatcher::emptyEvents->count(EventName::GameSelect), 0u);
  EXPECT_EQ(EventDispatcher::tmpArgsEvents->count(EventName::GameSelect), 0u);

  calls.clear();
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("fresh"));  // fresh lists
  EventDispatcher::SendEvent(EventName::GameSelect);
  EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(EventDispatcherTest, UnhandledEventsDoOnlyTheBookkeeping) {
  // Creates the maps, so the sends below meet an event without an entry and not a map that is
  // absent.
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("select"));
  for (EventName event :
       {EventName::None, EventName::ShowAds, EventName::ModalMessage, EventName::BoardCellSelect}) {
    EventDispatcher::SendEvent(event);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventDispatcher::stack, 0);
}

TEST_F(EventDispatcherTest, NullTargetOrEmptyHandlerIsRefusedAtRegistration) {
  // The refusal comes from Add itself, so a bad registration fails at its caller and not in some
  // later dispatch.
  EXPECT_THROW(EventDispatcher::Add(EventName::GameOver, nullptr, Note("x")),
               std::invalid_argument);
  EXPECT_THROW(EventDispatcher::Add(EventName::GameOver, &owner, std::function<void()>()),
               std::invalid_argument);
  EXPECT_THROW(EventDispatcher::Add(EventName::GameSelect, nullptr, NoteArgs("x")),
               std::invalid_argument);
}

// A handler's exception reaches the sender, and the bus is not left "inside a dispatch":
// depth restored, deferred handlers merged, dead ones swept.
TEST_F(EventDispatcherTest, ExceptionFromAHandlerLeavesTheBusSettled) {
  auto dead = std::make_unique<engine::Object>("Dead");
  EventDispatcher::Add(EventName::GameOver, dead.get(), Note("dead"));
  dead.reset();
  EventDispatcher::Add(EventName::GameSelect, &owner, [&] {
    EventDispatcher::Add(EventName::GameSelect, &owner, Note("deferred"));
    EventDispatcher::SendEvent(EventName::GameOver);  // nested, to raise the depth to 2
  });
  EventDispatcher::Add(EventName::GameOver, &owner, [] { throw std::runtime_error("boom"); });
  EventDispatcher::Add(EventName::GameSelect, &owner, Note("after the throw"));

  // The exception leaves two nested SendEvent calls, and each must lower the depth on its way out:
  // 2, 1, 0.
  EXPECT_THROW(EventDispatcher::SendEvent(EventName::GameSelect), std::runtime_error);
  EXPECT_EQ(EventDispatcher::stack, 0);
  EXPECT_TRUE(calls.empty()) << "handlers after the throw are not called";
  // The list held "dead" and the throwing handler; the sweep leaves the latter.
  EXPECT_EQ(LiveEmpty(EventName::GameOver), 1u) << "the dead handler was swept";
  // The registering handler, "after the throw" and the merged "deferred" make three.
  EXPECT_EQ(LiveEmpty(EventName::GameSelect), 3u) << "the deferred handler was merged";

  // With a depth stuck above 0, this handler would go to the waiting list and the send below would
  // not reach it.
  EventDispatcher::Add(EventName::BoardStartGame, &owner, Note("registered after"));
  EventDispatcher::SendEvent(EventName::BoardStartGame);
  EXPECT_EQ(calls, (std::vector<std::string>{"registered after"}))
      << "registration is live again, not deferred forever";
}

}  // namespace
