/*
 * Builds the GL side of textures, shaders and render targets on demand and hangs it on the asset
 * through SetGpu. UploadTexture, PrepareProgram and PrepareRenderTarget follow one path: reuse the
 * attached resource when it belongs to the given device, otherwise make a new one and attach it.
 * Textures also compare versions, so that changed pixels are sent again. The ReadPixels methods
 * bring pixels back through a framebuffer and then restore the earlier binding.
 */
#include "engine/render/gl/gl_resources.h"

#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine::gl {

namespace {

// Restores the framebuffer binding on scope exit.
class FramebufferBinding {
 public:
  // The old binding has to survive because these helpers can run in the middle of a pass:
  // UploadTexture may build a render target while DrawPass has its own framebuffer bound.
  explicit FramebufferBinding(GLuint framebuffer) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  ~FramebufferBinding() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
  FramebufferBinding(const FramebufferBinding&) = delete;
  FramebufferBinding& operator=(const FramebufferBinding&) = delete;

 private:
  GLint previous_ = 0;
};

// A compiled shader stage; deleted once linked into the program.
class ShaderStage {
 public:
  ShaderStage(GLenum kind, const std::string& source) : name_(glCreateShader(kind)) {
    const char* text = source.c_str();
    glShaderSource(name_, 1, &text, nullptr);
    glCompileShader(name_);
  }
  // Deleting a stage that is still attached only marks it; GL frees it together with the program.
  ~ShaderStage() { glDeleteShader(name_); }
  ShaderStage(const ShaderStage&) = delete;
  ShaderStage& operator=(const ShaderStage&) = delete;

  GLuint Name() const { return name_; }
  bool Compiled(std::string& log) const {
    GLint ok = 0;
    glGetShaderiv(name_, GL_COMPILE_STATUS, &ok);
    // The log is written only on failure, and holds at most 2047 characters of GL's text.
    if (!ok) {
      char buffer[2048] = {};
      glGetShaderInfoLog(name_, sizeof buffer, nullptr, buffer);
      log = buffer;
    }
    return ok != 0;
  }

 private:
  GLuint name_;
};

// RGBA8 rows bottom-up of the rectangle of `framebuffer`; transparent, and false, when the
// context is gone or the framebuffer cannot be read.
bool ReadFramebuffer(const GlDevice& device, GLuint framebuffer, int x, int y, int width,
                     int height, uint8_t* out) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // A dead context must not be called, and name 0 would read the screen instead of the asset. The
  // caller still gets a fully written buffer.
  if (!device.alive || framebuffer == 0) {
    std::memset(out, 0, bytes);
    return false;
  }
  FramebufferBinding bind(framebuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::memset(out, 0, bytes);
    return false;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  return true;
}

void ApplySampling(const Texture& texture) {
  const GLint filter = texture.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Repeat is done in the shader: GLES2 allows only clamping on non-power-of-two sizes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

bool GlRenderTargetResource::ReadPixels(int x, int y, int width, int height, uint8_t* out) {
  return ReadFramebuffer(*device, framebuffer.Name(), x, y, width, height, out);
}

bool GlTextureResource::ReadPixels(int x, int y, int width, int height, uint8_t* out) {
  // The handle is tested first, because an empty one may have no device to look at.
  if (!texture || !texture.Device()->alive) {
    std::memset(out, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return false;
  }
  // GLES2 reads pixels only from a framebuffer, so the texture is attached to a temporary one that
  // is deleted on return. If the attachment cannot be read, ReadFramebuffer's completeness check
  // catches it.
  GlFramebuffer read = MakeFramebuffer(texture.SharedDevice());
  {
    FramebufferBinding bind(read.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
  }
  return ReadFramebuffer(*texture.Device(), read.Name(), x, y, width, height, out);
}

GLuint UploadTexture(const GlDevicePtr& device, const Texture& texture) {
  if (auto source = texture.LiveSource()) {
    // The texture shows a render target, so the target's own colour texture is bound and nothing
    // is uploaded. If the target cannot be made, binding 0 removes whatever the unit held before.
    GlRenderTargetResource* target = PrepareRenderTarget(device, *source);
    const GLuint name = target != nullptr ? target->color.Name() : 0;
    glBindTexture(GL_TEXTURE_2D, name);
    return name;
  }
  auto* resource = dynamic_cast<GlTextureResource*>(texture.Gpu());
  // A GPU copy made by an earlier renderer (and context) is useless now.
  if (resource == nullptr || resource->texture.Device() != device.get()) {
    if (texture.PixelsOnGpuOnly()) {
      texture.Pixels();  // what can still be read from the old copy, before it goes
    }
    auto made = std::make_unique<GlTextureResource>();
    made->texture = MakeTexture(device);
    resource = made.get();
    texture.SetGpu(std::move(made));
  }
  glBindTexture(GL_TEXTURE_2D, resource->texture.Name());
  // With no CPU pixels to send, only the sampling settings are applied again.
  if (resource->version != texture.Version() && texture.PixelsOnGpuOnly()) {
    ApplySampling(texture);  // the pixels are this copy's own
    resource->version = texture.Version();
  } else if (resource->version != texture.Version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size reuses the storage. A new resource starts at 0x0, so the first upload of a
    // 64x64 image takes the other branch, as does a later change to 128x64.
    if (resource->width == texture.Width() && resource->height == texture.Height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA,
                      GL_UNSIGNED_BYTE, texture.Pixels().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.Pixels().data());
      resource->width = texture.Width();
      resource->height = texture.Height();
    }
    ApplySampling(texture);
    // Once the versions match, later calls do no more than bind, until the texture changes again.
    resource->version = texture.Version();
    texture.ReleaseCpuPixels();  // the GPU has them now
  }
  return resource->texture.Name();
}

GlProgram LinkProgram(const GlDevicePtr& device, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& log) {
  ShaderStage vertex(GL_VERTEX_SHADER, vertexSource);
  ShaderStage fragment(GL_FRAGMENT_SHADER, fragmentSource);
  // The vertex stage is checked first; when it fails, the fragment stage's log is not read.
  if (!vertex.Compiled(log) || !fragment.Compiled(log)) {
    log = "compile error: " + log;
    return {};
  }
  GlProgram program(device, glCreateProgram());
  glAttachShader(program.Name(), vertex.Name());
  glAttachShader(program.Name(), fragment.Name());
  glLinkProgram(program.Name());
  GLint linked = 0;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
  if (!linked) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program.Name(), sizeof buffer, nullptr, buffer);
    log = std::string("link error: ") + buffer;
    // The local handle deletes the failed program and lowers the live count on the way out.
    return {};
  }
  return program;
}

GlProgramResource* PrepareProgram(const GlDevicePtr& device, const Shader& shader) {
  auto* ready = dynamic_cast<GlProgramResource*>(shader.Gpu());
  // A program made for an earlier context carries another device and is linked anew.
  if (ready != nullptr && ready->program.Device() == device.get()) {
    return ready;
  }
  if (shader.Broken()) {
    return nullptr;
  }
  std::string log;
  auto resource = std::make_unique<GlProgramResource>();
  resource->program = LinkProgram(device, shader.VertexSource(), shader.FragmentSource(), log);
  if (!resource->program) {
    LogError("Shader \"" + shader.Name() + "\": " + log);
    // Makes later calls return at the Broken test above instead of compiling and logging again.
    shader.MarkBroken();
    return nullptr;
  }
  const GLuint program = resource->program.Name();
  // An attribute the linked program does not use gives -1, which BindVertices skips.
  resource->position = glGetAttribLocation(program, "a_position");
  resource->uv = glGetAttribLocation(program, "a_uv");
  resource->uvQuad = glGetAttribLocation(program, "a_uvQuad");
  resource->color = glGetAttribLocation(program, "a_color");
  resource->quadData = glGetAttribLocation(program, "a_quadData");
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    // The index i is not a location, so the location is looked up by the name returned here. The
    // type is kept because ApplyUniforms chooses its setter by it.
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    resource->uniforms.push_back(UniformInfo{name, glGetUniformLocation(program, name), type});
  }
  // Taken before the move, which leaves the unique_ptr empty.
  GlProgramResource* result = resource.get();
  shader.SetGpu(std::move(resource));
  return result;
}

GlRenderTargetResource* PrepareRenderTarget(const GlDevicePtr& device, const RenderTarget& target) {
  auto* ready = dynamic_cast<GlRenderTargetResource*>(target.Gpu());
  if (ready != nullptr && ready->framebuffer.Device() == device.get()) {
    return ready;
  }
  auto resource = std::make_unique<GlRenderTargetResource>();
  resource->device = device;
  resource->width = target.Width();
  resource->height = target.Height();
  resource->color = MakeTexture(device);
  glBindTexture(GL_TEXTURE_2D, resource->color.Name());
  // Allocates storage only; its contents are undefined until the clear below.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.Width(), target.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  resource->framebuffer = MakeFramebuffer(device);
  {
    // The new framebuffer is bound only inside this block, so the caller's binding is back before
    // returning, on the failure path too.
    FramebufferBinding bind(resource->framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           resource->color.Name(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogError("RenderTarget \"" + target.Name() + "\": framebuffer incomplete");
      // The resource is still owned here, so its texture and framebuffer are deleted and the
      // target gets nothing attached.
      return nullptr;
    }
    // A new target reads as transparent until a camera draws into it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  GlRenderTargetResource* result = resource.get();
  target.SetGpu(std::move(resource));
  return result;
}

}  // namespace engine::gl
