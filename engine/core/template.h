#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/asset.h"

namespace engine {

class SceneObject;
class World;
class ResourceStore;

// A stored scene-object hierarchy (window, board, scene), loaded from JSON by the store. It
// keeps a prototype hierarchy outside the scene (no lifecycle calls ever run on it);
// instantiating it is cloning the prototype. The JSON format is in engine/README.md.
class Template : public Asset {
 public:
  Template(std::string name, std::unique_ptr<SceneObject> container);
  ~Template() override;

  // The first (for a window or board: the only) top-level object; nullptr if empty.
  SceneObject* Root() const;
  // Every top-level object (a scene may have several).
  std::vector<SceneObject*> Roots() const;

  // Clones the root under parent (nullptr: a root of the scene) and returns the clone.
  SceneObject& Instantiate(World& world, SceneObject* parent = nullptr) const;

  // Builds a template from parsed JSON; logs every problem with `source` and returns null
  // when the document cannot be used at all. The prototype hierarchy hangs below a holder
  // named "[storePath]" (what references into a template show in the inspector dump).
  static std::shared_ptr<Template> FromJson(World& world, ResourceStore& store,
                                            const nlohmann::json& document,
                                            const std::string& source,
                                            const std::string& storePath = {});

 private:
  std::unique_ptr<SceneObject> container_;
};

// Registers the .json template loader (done by the World for its store).
void RegisterTemplateLoader(ResourceStore& store);

}  // namespace engine
