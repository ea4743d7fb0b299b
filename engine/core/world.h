#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/inspector.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/resource_store.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"

namespace engine {

class AudioMixer;
class JavaBridge;
class Template;

// The running scene and its services. One Step is one frame, in this order:
//   (input was fed by the platform) -> work posted from other threads -> first-frame calls
//   (OnStart) -> Tick in scene order -> due routines -> LateTick -> render hook -> end-of-frame
//   destruction -> pending scene load.
// Game time advances by dt * TimeScale() at the start of the Step.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run: the newest live World unless another was made current.
  static World* Current();
  void MakeCurrent();

  // Scene.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Scene objects and components are destroyed at the end of the frame: until then they
  // stay where they are (a child stays a child). Called between Steps, at the end of the next
  // Step or at ProcessDestroyed().
  void Destroy(Object& object);
  void Destroy(SceneObject* object);
  // Runs pending destruction now. Only between Steps (tests, tools): inside a frame it is
  // refused with a log line, the frame's end does it.
  void ProcessDestroyed();
  std::vector<SceneObject*> Roots() const;
  // "Root/Child/Grandchild" from the roots; nullptr if absent.
  SceneObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  // Components on objects active in the hierarchy, in scene order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> result;
    for (SceneObject* root : Roots()) {
      for (T* found : root->GetComponentsInChildren<T>(false)) {
        result.push_back(found);
      }
    }
    return result;
  }
  // FindObjectsOfType for queries made every frame: the answer is kept until the scene's
  // structure changes (see StructureVersion).
  template <class T>
  std::vector<T*> ObjectsOfTypeCached() {
    TypeCacheEntry& entry = typeCache_[std::type_index(typeid(T))];
    if (!entry.filled || entry.version != structureVersion_) {
      entry.found.clear();
      for (T* found : FindObjectsOfType<T>()) {
        entry.found.push_back(found);
      }
      entry.version = structureVersion_;
      entry.filled = true;
    }
    std::vector<T*> result;
    result.reserve(entry.found.size());
    for (Component* found : entry.found) {
      result.push_back(static_cast<T*>(found));
    }
    return result;
  }
  // Bumped by every change to what FindObjectsOfType can return: objects and components
  // added, destroyed, moved in the hierarchy or reordered, activation. Transforms and fields
  // are not structure.
  std::uint64_t StructureVersion() const { return structureVersion_; }
  void StructureChanged() {
    ++structureVersion_;
    ++transformVersion_;
  }
  // Bumped by every change that can move an object in the world: a local transform set, and
  // every structure change.
  std::uint64_t TransformVersion() const { return transformVersion_; }
  // Returns the new version: the changed object keeps it as the stamp of its local values.
  std::uint64_t TransformChanged() { return ++transformVersion_; }

  // Copies a hierarchy (see clone.cpp for the rules) under parent (nullptr: a new root),
  // keeping its local placement. Creation calls run during cloning if the copy is active.
  SceneObject& Clone(const SceneObject& original, SceneObject* parent = nullptr);

  // Replaces the scene by the template at `path` ("scenes/main"); objects marked with
  // DontDestroyOnLoad stay. Inside a Step the switch happens at the end of the frame.
  bool LoadScene(std::string_view path);
  void DontDestroyOnLoad(SceneObject& object);

  // Frame loop.
  void Step(float dt);
  std::int64_t Frame() const { return frame_; }
  float Time() const { return static_cast<float>(time_); }
  double TimePrecise() const { return time_; }
  float DeltaTime() const { return deltaTime_; }  // scaled: 0 while the time scale is 0
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  bool InStep() const { return inStep_; }
  // Real seconds until the next Step has work that no event would announce: 0 when the next
  // frame must run (first-frame calls, posted work, a scene load, routines waiting for a frame
  // or a condition), else until the earliest timed routine is due; infinity when nothing is
  // scheduled. Per-frame ticks are not counted: a loop that sleeps on this still steps now and
  // then for them.
  double SecondsUntilDue() const;

  // Services.
  engine::Random& Random() { return random_; }
  engine::Input& Input() { return input_; }
  engine::Screen& Screen() { return screen_; }
  ResourceStore& Store() { return *store_; }
  ComponentRegistry& Registry() { return registry_; }
  engine::Inspector& Inspector() { return inspector_; }
  // Thread-safe: other threads hand work to the frame loop here.
  MainThreadQueue& MainThread() { return mainThread_; }
  // The Android Java bridge while the game runs on Android (or on its stand-in runtime);
  // null otherwise, and then nothing may call into Android.
  JavaBridge* Java() const { return java_.get(); }
  void SetJava(std::shared_ptr<JavaBridge> java) { java_ = std::move(java); }
  // Where sound effects go; null until the platform (or a test) sets one, and then silent.
  AudioMixer* Audio() const { return audio_.get(); }
  void SetAudio(std::shared_ptr<AudioMixer> audio) { audio_ = std::move(audio); }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Rendering is a hook so that the core knows nothing of GL. Called once per Step.
  void SetRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }

  // "Something visible changed since the last render" (idle frames are not redrawn).
  // Transform, activation, creation and destruction set it; render and UI owners call
  // MarkChanged for their own changes; the renderer clears it after drawing.
  void MarkChanged() { changed_ = true; }
  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }

  // Engine internals used by components and scene objects.
  void ScheduleStart(Component& component);
  // A component was enabled or disabled: the ticked set changes.
  void TickablesChanged() { tickablesStale_ = true; }
  bool StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void StopRoutinesInSubtree(const SceneObject& object);
  SceneObject& AddRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
  std::vector<SceneObject*> CloneMany(const std::vector<const SceneObject*>& originals,
                                      SceneObject* parent);

 private:
  friend class SceneObject;
  struct TypeCacheEntry {
    std::vector<Component*> found;
    std::uint64_t version = 0;
    bool filled = false;
  };
  struct RoutineSlot {
    Routine::Handle handle;
    Ref<Component> owner;
    bool finished = false;  // done, failed or stopped: the frame is destroyed at a safe point
    bool running = false;
  };

  void RunFirstFrameCalls();
  void RunTicks(bool late);
  void RunDueRoutines();
  void ResumeRoutine(RoutineSlot& slot);
  void CollectFinishedRoutines();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  bool SwitchScene(const std::string& path);
  void RunPendingSceneLoads();
  void DestroyPending();
  // Started, enabled components on active objects, in scene order, that have a Tick (or a
  // LateTick) of their own: rebuilt only after the structure changed or a component started or
  // was enabled or disabled.
  const std::vector<Component*>& Tickables(bool late);
  void CollectTickable(const SceneObject& node);

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::optional<std::string> pendingScene_;

  std::int64_t frame_ = 0;
  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  bool inStep_ = false;
  bool switchingScene_ = false;
  bool quitRequested_ = false;
  bool changed_ = true;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t transformVersion_ = 0;
  std::vector<Component*> ticked_;
  std::vector<Component*> lateTicked_;
  std::uint64_t tickablesVersion_ = 0;
  bool tickablesStale_ = true;
  std::unordered_map<std::type_index, TypeCacheEntry> typeCache_;

  engine::Random random_;
  engine::Input input_;
  engine::Screen screen_;
  ComponentRegistry registry_;
  engine::Inspector inspector_;
  MainThreadQueue mainThread_;
  std::shared_ptr<JavaBridge> java_;
  std::shared_ptr<AudioMixer> audio_;
  std::unique_ptr<ResourceStore> store_;
  std::function<void(World&)> renderHook_;
};

}  // namespace engine
