#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;
struct RenderStats;

// The inspector dump of a running world, as tests and tools read it:
//   {frame, time, timeScale, screen {width, height, dpi}, statics {"Game.gameID": ...},
//    render {textures, framebuffers, buffers, programs, drawCalls, quads, framesDrawn},
//    objects: [{path, active, activeInHierarchy, layer, localPosition, worldPosition,
//               localScale, components: [{type, enabled, fields {...}, ...extras}]}]}
// Objects come depth first in child order. References are written as the target's path (or
// null), assets as their store path. `render` may be null (no renderer): the section is left
// out. A field or extra that throws is logged and shown as {"error": ...}, so one broken
// component cannot take the dump down.
nlohmann::json DumpFrame(World& world, const RenderStats* render);

// Numbers in the dump are floats widened to double; this rewrites each one that is a float
// exactly in its shortest float spelling (0.1f as 0.1, not 0.10000000149011612), recursively.
void TidyFloats(nlohmann::json& value);

}  // namespace engine
