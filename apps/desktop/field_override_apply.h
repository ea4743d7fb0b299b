#pragma once

#include <string>
#include <vector>

#include "apps/desktop/field_override.h"

namespace engine {
class World;
}

namespace app {

// Sets each override on the live scene (after the creation calls, before the first-frame
// calls). Stops at the first one that names no object, component or editor field, or whose
// value does not fit, and returns what was wrong; empty when all were applied.
std::string ApplyFieldOverrides(engine::World& world, const std::vector<FieldOverride>& overrides);

}  // namespace app
