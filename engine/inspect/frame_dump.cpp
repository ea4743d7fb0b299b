/*
 * Extends the core's world dump with the renderer's counters when there are any, then tidies the
 * finished tree in place, so the added section goes through the same float pass as the rest.
 */
#include "engine/inspect/frame_dump.h"

#include <charconv>
#include <cmath>

#include "engine/core/inspector.h"
#include "engine/render/renderer.h"

namespace engine {

nlohmann::json DumpFrame(World& world, const RenderStats* render) {
  nlohmann::json dump = DumpWorld(world);
  if (render != nullptr) {
    dump["render"] = {{"textures", render->textures},      {"framebuffers", render->framebuffers},
                      {"buffers", render->buffers},        {"programs", render->programs},
                      {"drawCalls", render->drawCalls},    {"quads", render->quads},
                      {"framesDrawn", render->framesDrawn}};
  }
  TidyFloats(dump);
  return dump;
}

void TidyFloats(nlohmann::json& value) {
  if (value.is_structured()) {
    for (nlohmann::json& element : value) {
      TidyFloats(element);
    }
    return;
  }
  if (!value.is_number_float()) {
    return;
  }
  const double number = value.get<double>();
  const auto single = static_cast<float>(number);
  // Only values that survive the round trip through float are rewritten; a double 0.1 is not
  // exactly a float and stays as it is.
  if (!std::isfinite(number) || static_cast<double>(single) != number) {
    return;
  }
  char text[32];
  // Gives the shortest text that reads back as the same float; parsing that text as a double
  // yields the tidy value.
  const auto [end, error] = std::to_chars(text, text + sizeof text, single);
  double shortest = number;
  if (error == std::errc() && std::from_chars(text, end, shortest).ec == std::errc()) {
    value = shortest;
  }
}

}  // namespace engine
