#pragma once

#include "engine/render/texture.h"

namespace engine {

class ComponentRegistry;
class ResourceStore;

// Camera and QuadRenderer.
void RegisterRenderComponents(ComponentRegistry& registry);

// Loaders for the render assets:
//   Texture   .png .jpg .jpeg  ("Pictures/cat" -> Pictures/cat.png). Clamped and bilinear, except
//             under "Pictures/", which wrap around (the boards sample pictures with repeat). An
//             optional sidecar "<file>.json" next to the image, e.g. Pictures/cat.png.json =
//             {"wrap": "repeat" | "clamp", "filter": "bilinear" | "point"}, overrides both.
//             Pictures with a side beyond `pictureMaxSide` are scaled down to fit (aspect
//             kept, area-averaged), with a log line.
//   Picture   the same image files, as the whole texture; or .json {"texture": path,
//             "rect": [x, y, w, h]} for a region (pixels, origin bottom-left).
//   Shader    "shaders/x" -> shaders/x.vert + shaders/x.frag.
//   Material  .json: {"shader": path, "transparent": bool,
//                     "textures": {"_MainTex": {"texture": path | null, "scale": [x, y],
//                                               "offset": [x, y]}, "_Side1": path, ...},
//                     "floats": {"_Invert1": 0}, "colors": {"_Color": [r, g, b, a]}}
void RegisterRenderLoaders(ResourceStore& store, int pictureMaxSide = Texture::kMaxSide);

}  // namespace engine
