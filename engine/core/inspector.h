#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

// Static game state shown in the dump ("Game.gameID", "UIRoot.size", ...). Owned by the World.
class Inspector {
 public:
  using StaticFn = std::function<nlohmann::json()>;
  // A later entry with the same name replaces the earlier one.
  void AddStatic(std::string name, StaticFn read);
  nlohmann::json Statics() const;

 private:
  std::vector<std::pair<std::string, StaticFn>> statics_;
};

// The inspector dump: {frame, time, timeScale, screen {width, height, dpi}, statics, objects:
// [{path, active, activeInHierarchy, layer, localPosition, worldPosition, localScale,
// components: [{type, enabled, fields, ...extras}]}]}, objects depth first in child order.
nlohmann::json DumpWorld(World& world);

}  // namespace engine
