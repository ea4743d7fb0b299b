// Timed routines of World: started by components, resumed once a frame when due.
#include <algorithm>
#include <limits>

#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Tolerates the rounding of summed frame times (ten frames of 0.1 s make 1 s).
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// The first resume happens right here, so the routine's code up to its first wait runs inside the
// caller. True means it was started, even if that first run ended or failed.
bool World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) {
    LogError("StartRoutine on " + Lifecycle::Describe(owner) + ": empty routine");
    return false;
  }
  if (!owner.Owner().InScene() || !owner.Owner().ActiveInHierarchy()) {
    Log("Routine not started: " + Lifecycle::Describe(owner) + " is inactive");
    return false;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->handle = routine.Release();
  slot->owner = &owner;
  slot->handle.promise().world = this;
  // Slots live on the heap, so this reference survives routines_ growing when the routine starts
  // others.
  RoutineSlot& started = *slot;
  routines_.push_back(std::move(slot));
  ResumeRoutine(started);
  return true;
}

void World::ResumeRoutine(RoutineSlot& slot) {
  // Keeps CollectFinishedRoutines from destroying the coroutine frame while it executes, should
  // the routine get itself stopped.
  slot.running = true;
  Component* owner = slot.owner.Get();
  Guard([&] { return "routine of " + (owner ? Lifecycle::Describe(*owner) : std::string("?")); },
        [&] {
          slot.handle.resume();
          if (std::exception_ptr error = slot.handle.promise().exception) {
            slot.handle.promise().exception = nullptr;
            std::rethrow_exception(error);
          }
        });
  slot.running = false;
  if (slot.handle.done()) {
    slot.finished = true;
  }
}

void World::RunDueRoutines() {
  const std::size_t count = routines_.size();  // routines started now wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.finished) {
      continue;
    }
    Component* owner = slot.owner.Get();
    // Deactivation ends a routine for good instead of pausing it. Only the object's activity
    // counts: disabling just the component does not stop it here.
    if (owner == nullptr || !owner->Owner().ActiveInHierarchy()) {
      slot.finished = true;
      continue;
    }
    Routine::promise_type& promise = slot.handle.promise();
    if (frame_ < promise.resumeFrame) {
      continue;
    }
    if (promise.until) {
      bool ready = false;
      const bool ok = Guard([&] { return "wait condition of " + Lifecycle::Describe(*owner); },
                            [&] { ready = promise.until(); });
      if (!ok) {
        slot.finished = true;
        continue;
      }
      if (!ready) {
        continue;
      }
    } else if (time_ + kTimeEpsilon < promise.resumeTime) {
      // With resumeTime 1.0, a summed time_ of 0.99999998 plus the epsilon passes 1.0, so the
      // routine resumes now and not a frame late.
      continue;
    }
    ResumeRoutine(slot);
  }
}

double World::SecondsUntilDue() const {
  if (!pendingStart_.empty() || !mainThread_.Empty() || pendingScene_ || quitRequested_) {
    return 0.0;
  }
  double due = std::numeric_limits<double>::infinity();
  for (const auto& slot : routines_) {
    if (slot->finished) {
      continue;
    }
    const Routine::promise_type& promise = slot->handle.promise();
    // Conditions are polled every frame, and frame waits need frames to pass: at frame_ 10 a
    // resumeFrame of 12 gives 0, while 11 is met by the next Step and leaves only the time to wait
    // for.
    if (promise.until || frame_ + 1 < promise.resumeFrame) {
      return 0.0;
    }
    if (timeScale_ > 0.0f) {
      // Converts game time to unscaled time: 1 s left at timeScale_ 0.5 is 2 s. At scale 0 timed
      // waits add nothing, so the result can stay infinite.
      due = std::min(due, std::max(0.0, promise.resumeTime - time_) / timeScale_);
    }
  }
  return due;
}

// Only marks the slots, which leaves routines_ intact for a RunDueRoutines loop in progress;
// CollectFinishedRoutines frees them later.
void World::StopRoutines(const Component& owner) {
  for (auto& slot : routines_) {
    if (slot->owner.Get() == &owner) {
      slot->finished = true;
    }
  }
}

void World::StopRoutinesInSubtree(const SceneObject& object) {
  for (auto& slot : routines_) {
    Component* owner = slot->owner.Get();
    if (owner != nullptr && (&owner->Owner() == &object || owner->Owner().IsDescendantOf(object))) {
      slot->finished = true;
    }
  }
}

void World::CollectFinishedRoutines() {
  // The stable partition keeps the surviving routines in start order, which is the order they
  // resume in.
  auto keep = std::stable_partition(routines_.begin(), routines_.end(), [](const auto& slot) {
    return !slot->finished || slot->running;
  });
  for (auto it = keep; it != routines_.end(); ++it) {
    (*it)->handle.destroy();
  }
  routines_.erase(keep, routines_.end());
}

}  // namespace engine
