/*
 * Keeps the list of scene roots, looks objects up by path and switches scenes. Objects enter and
 * leave the list through AddRoot and TakeRoot, which also maintain the scene-root flag and report
 * the structure change. LoadScene records a request, which RunPendingSceneLoads turns into a
 * switch: old roots are destroyed, then the template's roots are cloned in.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/object_path.h"
#include "engine/core/template.h"

namespace engine {
namespace {
// The world being run: the one global the engine allows besides the log sink.
World* g_current = nullptr;
}  // namespace

World::World() : store_(std::make_unique<ResourceStore>(*this)) {
  RegisterTemplateLoader(*store_);
  g_current = this;
}

World::~World() {
  // Scene objects go first (their OnDestroy calls still see the whole world), templates'
  // prototypes with the store afterwards.
  pendingDestroy_.clear();
  // Roots() returns a separate list of pointers, so the loop does not depend on roots_ staying
  // unchanged.
  for (SceneObject* root : Roots()) {
    Destroy(*root);
  }
  DestroyPending();
  // Marks the remaining routines as finished so that they are collected while the store still
  // exists.
  for (auto& slot : routines_) {
    slot->finished = true;
  }
  CollectFinishedRoutines();
  roots_.clear();
  store_.reset();
  if (g_current == this) {
    g_current = nullptr;
  }
}

World* World::Current() {
  return g_current;
}

void World::MakeCurrent() {
  g_current = this;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  if (parent != nullptr) {
    return parent->AddChild(std::move(object));
  }
  return AddRoot(std::move(object));
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> result;
  result.reserve(roots_.size());
  for (const auto& root : roots_) {
    result.push_back(root.get());
  }
  return result;
}

SceneObject* World::Find(std::string_view path) const {
  const auto slash = path.find(kPathSeparator);
  // Without a separator `slash` is npos and substr yields the whole path; "Root/Child/Leaf" looks
  // up "Root" here and passes "Child/Leaf" on.
  SceneObject* root = FindSegment(roots_, path.substr(0, slash));
  if (root == nullptr || slash == std::string_view::npos) {
    return root;
  }
  return root->Find(path.substr(slash + 1));
}

SceneObject& World::AddRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  root->sceneRoot_ = true;
  roots_.push_back(std::move(root));
  MarkChanged();
  StructureChanged();
  return *roots_.back();
}

std::unique_ptr<SceneObject> World::TakeRoot(SceneObject& root) {
  auto found = std::find_if(roots_.begin(), roots_.end(),
                            [&](const auto& candidate) { return candidate.get() == &root; });
  // Ownership is moved out first, so the erase removes an empty entry and not the object. `root`
  // must be one of this world's roots.
  std::unique_ptr<SceneObject> taken = std::move(*found);
  roots_.erase(found);
  taken->sceneRoot_ = false;
  MarkChanged();
  StructureChanged();
  return taken;
}

void World::SetTimeScale(float scale) {
  timeScale_ = std::max(scale, 0.0f);
}

void World::DontDestroyOnLoad(SceneObject& object) {
  // SwitchScene checks only roots, so the mark goes there: marking a child keeps its whole tree.
  object.Root().dontDestroyOnLoad_ = true;
}

bool World::LoadScene(std::string_view path) {
  // Loading up front lets a bad path fail here, with the current scene intact.
  if (!store_->Load<Template>(path)) {
    LogError("LoadScene: scene '" + std::string(path) + "' could not be loaded");
    return false;
  }
  // Creation calls of the new scene may ask for another one: that waits for the switch too.
  pendingScene_ = std::string(path);
  if (!inStep_ && !switchingScene_) {
    RunPendingSceneLoads();
  }
  return true;
}

void World::RunPendingSceneLoads() {
  while (pendingScene_) {
    // The request is cleared before the switch, so one made during it is seen as new and gets
    // another turn of the loop.
    const std::string path = std::move(*pendingScene_);
    pendingScene_.reset();
    switchingScene_ = true;
    SwitchScene(path);
    switchingScene_ = false;
  }
}

bool World::SwitchScene(const std::string& path) {
  std::shared_ptr<Template> scene = store_->Load<Template>(path);
  if (!scene) {
    return false;
  }
  for (SceneObject* root : Roots()) {
    if (!root->DontDestroyOnLoad()) {
      Destroy(*root);
    }
  }
  // Destroy only queues; this removes the old scene before the new one is created.
  DestroyPending();
  std::vector<const SceneObject*> originals;
  for (SceneObject* root : scene->Roots()) {
    originals.push_back(root);
  }
  CloneMany(originals, nullptr);
  return true;
}

SceneObject& World::Clone(const SceneObject& original, SceneObject* parent) {
  return *CloneMany({&original}, parent).front();
}

}  // namespace engine
