#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;
struct RenderStats;

// The inspector dump the executable writes: the core's DumpWorld (frame, time, timeScale,
// screen, statics, objects with their components, fields and extras) plus the renderer's
// live GPU objects and last frame's draw calls:
//   "render": {textures, framebuffers, buffers, programs, drawCalls, quads, framesDrawn}
// `render` may be null (no renderer): the section is left out. Numbers are tidied (TidyFloats).
nlohmann::json DumpFrame(World& world, const RenderStats* render);

// Numbers in the dump are floats widened to double; this rewrites each one that is a float
// exactly in its shortest float spelling (0.1f as 0.1, not 0.10000000149011612), recursively.
void TidyFloats(nlohmann::json& value);

}  // namespace engine
