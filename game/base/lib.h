#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

// Scene utilities: clone-and-attach with a reset local placement, clearing a parent, layers
// over a subtree, and two text conversions. Stateless.
//
// A null template object (scene-object forms) or a null root is an error of the engine call:
// std::invalid_argument, which the engine's guard logs. A null parent means the top level.
class Lib {
 public:
  // Clone, attach under parent (keeping world placement, then resetting the local one) and
  // reset the anchored position of a layout element. Never changes the active flag.
  static engine::SceneObject* AddObject(engine::SceneObject* obj, engine::SceneObject* parent);

  // Clone of the template's object; returns the clone's first T. A null template makes a fresh
  // top-level object with a new T and clones that.
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* AddObject(T* obj, engine::SceneObject* parent) { return AddObject(obj, parent, false); }
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* AddObject(T* obj, engine::SceneObject* parent, bool active) {
    if (obj == nullptr) {
      engine::World* world = engine::World::Current();
      if (world == nullptr) {
        throw std::invalid_argument("Lib::AddObject: no template and no world to make one in");
      }
      obj = &world->CreateObject("New Object").AddComponent<T>();
    }
    return AddObject<T>(&obj->Owner(), parent, active);
  }

  // The core of every clone: clone, attach, reset the local placement, activate if asked
  // (false keeps the flag the clone got), return the clone root's first T (or nullptr).
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* AddObject(engine::SceneObject* obj, engine::SceneObject* parent, bool active) {
    engine::SceneObject& clone = CloneAndPlace(obj, parent);
    if (active) {
      clone.SetActive(true);
    }
    return clone.GetComponent<T>();
  }

  // Ref conveniences for editor fields.
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static T* AddObject(const engine::Ref<T>& obj, const engine::Ref<engine::SceneObject>& parent,
                      bool active = false) {
    return AddObject<T>(obj.Get(), parent.Get(), active);
  }

  // Deactivates every direct child at once and destroys it at the end of the frame.
  static void RemoveObjects(engine::SceneObject* root);
  static void SetLayer(engine::SceneObject* obj, int layer, bool includeChildren);

  // Decimal integer with optional surrounding white space and sign; 0 for null, malformed or
  // out-of-range text.
  static std::int32_t ConvertToInt(std::string_view value);
  static std::int32_t ConvertToInt(const std::string* value);
  static std::int32_t ConvertToInt(std::nullptr_t) { return 0; }

  // Splits at every occurrence of `split`, keeping empty pieces; an empty separator (or null
  // text / separator) gives the whole text as one piece.
  static std::vector<std::string> ParseStr(std::string_view data, std::string_view split);
  static std::vector<std::string> ParseStr(const std::string* data, const std::string* split);
  static std::vector<std::string> ParseStr(std::nullptr_t, std::string_view) { return {""}; }

 private:
  static engine::SceneObject& CloneAndPlace(engine::SceneObject* obj, engine::SceneObject* parent);
};
