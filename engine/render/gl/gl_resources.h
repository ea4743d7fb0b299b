#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gpu_resource.h"

namespace engine {
class Texture;
class Shader;
class RenderTarget;
}  // namespace engine

namespace engine::gl {

struct GlTextureResource final : GpuReadable {
  GlTexture texture;
  uint64_t version = 0;
  int width = 0;
  int height = 0;
  // Through a framebuffer made for the read.
  bool ReadPixels(int x, int y, int width, int height, uint8_t* out) override;
};

struct UniformInfo {
  std::string name;
  GLint location;
  GLenum type;
};

struct GlProgramResource final : GpuResource {
  GlProgram program;
  GLint position = -1;
  GLint uv = -1;
  GLint uvQuad = -1;
  GLint color = -1;
  GLint quadData = -1;
  std::vector<UniformInfo> uniforms;
};

struct GlRenderTargetResource final : GpuRenderTarget {
  GlDevicePtr device;
  GlFramebuffer framebuffer;
  GlTexture color;
  int width = 0;
  int height = 0;
  bool ReadPixels(int x, int y, int width, int height, uint8_t* out) override;
  std::unique_ptr<GpuReadable> CopyStraight(PixelRect rect,
                                            std::span<const PixelRect> parts) override;
};

// Compiles and links a program from GLSL ES sources; empty with `log` filled when it fails.
GlProgram LinkProgram(const GlDevicePtr& device, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& log);

// Each returns the GPU side of the asset, made or refreshed as needed; null when it cannot be
// made (logged once).
GLuint UploadTexture(const GlDevicePtr& device, const Texture& texture);
GlProgramResource* PrepareProgram(const GlDevicePtr& device, const Shader& shader);
GlRenderTargetResource* PrepareRenderTarget(const GlDevicePtr& device, const RenderTarget& target);

}  // namespace engine::gl
