#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/render/gpu_resource.h"

namespace engine {

// A GLSL ES 1.00 program from two files, "shaders/x" = shaders/x.vert + shaders/x.frag.
//
// Conventions every shader follows (the renderer feeds exactly these):
//   attributes  a_position (vec3, world or screen space), a_uv (vec2, "_MainTex" coordinates with
//               the material's scale and offset already applied), a_uvQuad (vec2, 0..1 across
//               the quad, for masks), a_color (vec4, vertex colour × the material's "_Color"),
//               a_quadData (vec4, the material's "_QuadData", the same at every corner)
//   uniforms    u_viewProj (mat4); one sampler2D per texture property, named as the property
//               ("_MainTex", "_Masks"); NAME_ST (vec4: scale.xy, offset.zw) for every texture
//               but "_MainTex"; NAME_Repeat (float, 1 = wrap around with fract, 0 = clamp) for
//               every texture; one float or vec4 per float or colour property, named as it.
// Unset properties read as: textures white, NAME_ST (1, 1, 0, 0), floats 0, colours white.
class Shader : public Asset {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);

  const std::string& VertexSource() const { return vertexSource_; }
  const std::string& FragmentSource() const { return fragmentSource_; }

  GpuResource* Gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }
  void ReleaseGpu() const { gpu_.reset(); }
  // Set once compiling or linking failed (logged); the renderer then skips quads using it.
  bool Broken() const { return broken_; }
  void MarkBroken() const { broken_ = true; }

 private:
  std::string vertexSource_;
  std::string fragmentSource_;
  mutable std::unique_ptr<GpuResource> gpu_;
  mutable bool broken_ = false;
};

}  // namespace engine
