/*
 * Ties stored templates to the running world: the registered loader parses a .json file into a
 * prototype hierarchy below a container object, and instantiating passes the container's first
 * child to World::Clone as a const original, so one loaded template serves repeated copies.
 */
#include "engine/core/template.h"

#include "engine/core/json_file.h"
#include "engine/core/resource_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Template::Template(std::string name, std::unique_ptr<SceneObject> container)
    : Asset(std::move(name)), container_(std::move(container)) {}

Template::~Template() = default;

SceneObject* Template::Root() const {
  return container_->Child(0);
}

std::vector<SceneObject*> Template::Roots() const {
  return container_->Children();
}

SceneObject& Template::Instantiate(World& world, SceneObject* parent) const {
  SceneObject* root = Root();
  if (root == nullptr) {
    throw std::runtime_error("template '" + StorePath() + "' is empty");
  }
  return world.Clone(*root, parent);
}

void RegisterTemplateLoader(ResourceStore& store) {
  store.RegisterLoader<Template>(
      {".json"}, [](const LoadRequest& request) -> std::shared_ptr<Template> {
        // Carries both the store path and the file path, so a logged problem leads to the file on
        // disk.
        const std::string source = request.storePath + " (" + request.file.string() + ")";
        std::optional<nlohmann::json> document = ReadJsonFile(request.file, source);
        if (!document) {
          return nullptr;
        }
        return Template::FromJson(request.store.GetWorld(), request.store, *document, source,
                                  request.storePath);
      });
}

}  // namespace engine
