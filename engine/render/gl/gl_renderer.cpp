/*
 * Draws batched quads with OpenGL ES 2. A frame starts in BeginFrame, which prepares the kept
 * image; ClearScreen and DrawPass draw into it, or into a render target, and EndFrame copies it to
 * the screen. DrawPass uploads a pass's vertices once, then for each batch picks the program,
 * points the attributes at the batch's quads, sets uniforms, blending and scissor, and draws. GL
 * objects share one device record, whose alive flag the destructor lowers last.
 */
#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl/gl_frame_capture.h"
#include "engine/render/gl/gl_kept_frame.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_screen_fill.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

using gl::GlDevice;
using gl::GlKind;
using gl::GlProgramResource;

// The length test comes first: without it a text shorter than the tail would make the subtraction
// wrap around.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

class GlRenderer final : public FrameRenderer {
 public:
  GlRenderer()
      : device_(std::make_shared<GlDevice>()),
        kept_(device_),
        background_(device_),
        fill_(device_) {
    white_ = std::make_unique<Texture>(1, 1, "White");
    white_->SetPixel(0, 0, {255, 255, 255, 255});
    indices_ = gl::MakeBuffer(device_);
    // One index pattern serves every batch: quad 0 gives 0,1,2,0,2,3 and quad 1 gives 4,5,6,4,6,7.
    // Indices are 16-bit, so kMaxQuadsPerBatch must not exceed 16384, whose last index is 65535.
    std::vector<GLushort> indices;
    indices.reserve(Batcher::kMaxQuadsPerBatch * 6);
    for (int q = 0; q < Batcher::kMaxQuadsPerBatch; ++q) {
      const auto base = static_cast<GLushort>(q * 4);
      for (GLushort i : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(static_cast<GLushort>(base + i));
      }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    vertices_ = gl::MakeBuffer(device_);
  }

  ~GlRenderer() override {
    // The members are emptied while the device still counts as alive, since GlHandle::Reset skips
    // the GL delete afterwards. Assigning new objects over the last three releases what the old
    // ones held.
    white_.reset();
    defaultMaterial_.reset();
    indices_.Reset();
    vertices_.Reset();
    kept_ = gl::KeptFrame(device_);
    background_ = gl::FrameCapture(device_);
    fill_ = gl::ScreenFill(device_);
    // Assets that outlive the renderer must not call into a context that is going away.
    device_->alive = false;
  }

  void SetScreenKeepsFrame(bool keeps) override { kept_.UseScreen(keeps); }

  ScreenPixels ReadScreen() override {
    ScreenPixels pixels;
    pixels.width = LastScreenSize().x;
    pixels.height = LastScreenSize().y;
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 0);
    if (pixels.rgba.empty()) {
      return pixels;
    }
    // The kept frame is what went to the screen, and it stays right after a present.
    kept_.ReadPixels({0, 0, pixels.width, pixels.height}, pixels.rgba.data());
    // Alpha sits at bytes 3, 7, 11 and so on; forcing it to 255 makes the picture opaque whatever
    // the shaders wrote there.
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) {
      pixels.rgba[i] = 255;
    }
    return pixels;
  }

 protected:
  bool BeginFrame(World& world, glm::ivec2 screenSize) override {
    // The default material is loaded on first use; defaultMissing_ remembers a failure so that the
    // load is not tried on every frame.
    if (!defaultMaterial_ && !defaultMissing_) {
      if (auto shader = world.Store().Load<Shader>("shaders/ui")) {
        defaultMaterial_ = std::make_shared<Material>(shader, "Overlay");
        defaultMaterial_->SetTransparent(true);
      } else {
        defaultMissing_ = true;  // logged by the store; the overlay is skipped
      }
    }
    ReportGlError();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // True means the last frame's pixels are still in place, so redrawing a part can be enough; a
    // Fresh or Unavailable image needs a full draw.
    return kept_.Prepare(screenSize) == gl::KeptFrame::State::Kept;
  }

  void ClearScreen(glm::ivec2 screenSize, const PixelRect* region) override {
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.Framebuffer());
    glViewport(0, 0, screenSize.x, screenSize.y);
    Scissor(region);  // black clears alike in a part and in the whole
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  int DrawPass(const RenderPass& pass, const Batcher& batcher, const PixelRect* region) override {
    if (pass.target != nullptr) {
      auto* target = gl::PrepareRenderTarget(device_, *pass.target);
      if (target == nullptr) {
        return 0;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Name());
      // The region is measured in screen pixels and means nothing inside a render target, which is
      // drawn whole.
      region = nullptr;
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, kept_.Framebuffer());
    }
    glViewport(0, 0, pass.size.x, pass.size.y);
    Scissor(region);
    // The screen's clear is drawn, so that it comes out alike in a part and in the whole.
    if (pass.clear && (pass.target != nullptr || !fill_.Fill(pass.clearColor))) {
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // A pass may exist only for its clear. The scissor is switched off on this way out too, as GL
    // keeps it set for later draws.
    if (batcher.Batches().empty()) {
      glDisable(GL_SCISSOR_TEST);
      return 0;
    }
    const std::vector<Vertex>& vertices = batcher.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    int drawCalls = 0;
    for (const Batch& batch : batcher.Batches()) {
      const Material* material = batch.state.material;
      // A batch without a material uses the overlay's. If that failed to load, or the program
      // cannot be built, the batch is skipped and not counted.
      if (material == nullptr) {
        material = defaultMaterial_.get();
      }
      if (material == nullptr || !material->GetShader()) {
        continue;
      }
      GlProgramResource* program = gl::PrepareProgram(device_, *material->GetShader());
      if (program == nullptr) {
        continue;
      }
      // Has to come before ApplyUniforms, because glUniform calls write to the program in use.
      glUseProgram(program->program.Name());
      BindVertices(*program, batch.firstQuad);
      ApplyUniforms(*program, *material, batch.state.mainTexture, pass.viewProjection);
      if (batch.state.blend) {
        glEnable(GL_BLEND);
        // Colour blends as usual; alpha accumulates so that a target cleared to transparent
        // ends up with premultiplied colour and the right coverage.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      if (batch.state.clipped) {
        const ScreenRect& c = batch.state.clip;
        const PixelRect clip{static_cast<int>(c.x), static_cast<int>(c.y),
                             static_cast<int>(c.width + 0.5f), static_cast<int>(c.height + 0.5f)};
        // During a partial redraw a clipped batch has to stay inside both rectangles, or it would
        // paint over kept pixels outside the region.
        const PixelRect within = region != nullptr ? Intersect(clip, *region) : clip;
        Scissor(&within);
      } else {
        // Needed for unclipped batches as well, since the previous batch may have left its own
        // clip set.
        Scissor(region);
      }
      // Reads from the start of the shared index buffer; BindVertices has already moved the
      // attributes to the batch's first quad. Ten quads draw 60 indices over 40 vertices.
      glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
      ++drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    return drawCalls;
  }

  void EndFrame() override { kept_.CopyToScreen(); }

  bool CaptureBackground(glm::ivec2 screenSize) override {
    return background_.Take(kept_.Framebuffer(), screenSize);
  }
  void CopyBackground(const PixelRect& region) override {
    background_.DrawInto(kept_.Framebuffer(), region);
  }
  void ReleaseBackground() override { background_.Release(); }

  void FillLiveCounts(RenderStats& stats) const override {
    stats.textures = device_->Live(GlKind::Texture);
    stats.framebuffers = device_->Live(GlKind::Framebuffer);
    stats.buffers = device_->Live(GlKind::Buffer);
    stats.programs = device_->Live(GlKind::Program);
  }

 private:
  static void Scissor(const PixelRect* region) {
    if (region == nullptr) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    // A negative size would make glScissor raise an error and leave the old rectangle in force;
    // zero lets nothing through.
    glScissor(region->x, region->y, std::max(0, region->width), std::max(0, region->height));
  }

  // Once per run: a GL error means a bug here, and repeating it every frame helps nobody.
  void ReportGlError() {
    // glGetError clears the flag it returns, so it is called each frame even after the one report.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !glErrorReported_) {
      glErrorReported_ = true;
      LogError("Renderer: GL error 0x" + ToHex(error) + " in the last frame");
    }
  }
  static std::string ToHex(GLenum value) {
    static const char* kDigits = "0123456789abcdef";
    std::string text;
    // Four digits, highest first: 0x0502 goes through shifts 12, 8, 4 and 0 and yields "0502".
    // Higher bits are dropped.
    for (int shift = 12; shift >= 0; shift -= 4) {
      text += kDigits[(value >> shift) & 0xf];
    }
    return text;
  }

  void BindVertices(const GlProgramResource& program, int firstQuad) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // GLES2 has no base vertex for indexed draws, so the batch's start goes into the attribute
    // pointers: firstQuad 10 begins 40 vertices into the buffer. vertices_ must be bound to
    // GL_ARRAY_BUFFER by now, as glVertexAttribPointer records that binding.
    const size_t base = static_cast<size_t>(firstQuad) * 4 * sizeof(Vertex);
    auto attribute = [&](GLint location, GLint components, size_t offset) {
      if (location < 0) {
        return;
      }
      glEnableVertexAttribArray(static_cast<GLuint>(location));
      glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offset));
    };
    attribute(program.position, 3, offsetof(Vertex, position));
    attribute(program.uv, 2, offsetof(Vertex, uv));
    attribute(program.uvQuad, 2, offsetof(Vertex, uvQuad));
    attribute(program.color, 4, offsetof(Vertex, color));
    attribute(program.quadData, 4, offsetof(Vertex, quadData));
  }

  const Texture* TextureFor(const Material& material, const Texture* mainTexture,
                            std::string_view name) const {
    // The batch decides the main texture, whatever the material holds under that name.
    if (name == Material::kMainTexture) {
      return mainTexture;
    }
    return material.GetTexture(std::string(name)).get();
  }

  void ApplyUniforms(const GlProgramResource& program, const Material& material,
                     const Texture* mainTexture, const glm::mat4& viewProjection) {
    GLint unit = 0;
    for (const gl::UniformInfo& uniform : program.uniforms) {
      const std::string_view name = uniform.name;
      if (uniform.type == GL_SAMPLER_2D) {
        const Texture* texture = TextureFor(material, mainTexture, name);
        // The unit is selected first because UploadTexture binds to the active one. The first
        // sampler gets unit 0, the second unit 1; a sampler without a texture reads the white
        // pixel.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        gl::UploadTexture(device_, texture != nullptr ? *texture : *white_);
        glUniform1i(uniform.location, unit);
        ++unit;
      } else if (uniform.type == GL_FLOAT_MAT4 && name == "u_viewProj") {
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(viewProjection));
      } else if (uniform.type == GL_FLOAT_VEC4 && EndsWith(name, "_ST")) {
        // The suffix is cut off to find the texture: "_Mask_ST" asks for "_Mask". This case must
        // stay ahead of the plain vec4 one, which would look the whole name up as a colour.
        const std::string base(name.substr(0, name.size() - 3));
        const glm::vec2 scale = material.GetTextureScale(base);
        const glm::vec2 offset = material.GetTextureOffset(base);
        glUniform4f(uniform.location, scale.x, scale.y, offset.x, offset.y);
      } else if (uniform.type == GL_FLOAT_VEC4) {
        // "_Color" travels in the vertices (so tints batch); as a uniform it reads white.
        const glm::vec4 color =
            name == Material::kColor ? glm::vec4(1) : material.GetColor(uniform.name);
        glUniform4f(uniform.location, color.r, color.g, color.b, color.a);
      } else if (uniform.type == GL_FLOAT && EndsWith(name, "_Repeat")) {
        // Cuts the seven characters of "_Repeat" in the same way, and likewise has to be tested
        // before the plain float case.
        const Texture* texture = TextureFor(material, mainTexture, name.substr(0, name.size() - 7));
        const bool repeat = texture != nullptr && texture->Wrap() == TextureWrap::Repeat;
        glUniform1f(uniform.location, repeat ? 1.0f : 0.0f);
      } else if (uniform.type == GL_FLOAT) {
        glUniform1f(uniform.location, material.GetFloat(uniform.name));
      }
    }
    // Code such as KeptFrame::Prepare binds textures without choosing a unit, so unit 0 is left
    // active.
    glActiveTexture(GL_TEXTURE0);
  }

  // Declared before the members built from it, since members are initialised in declaration order.
  std::shared_ptr<GlDevice> device_;
  std::unique_ptr<Texture> white_;
  std::shared_ptr<Material> defaultMaterial_;
  bool defaultMissing_ = false;
  bool glErrorReported_ = false;
  gl::GlBuffer indices_;
  gl::GlBuffer vertices_;
  gl::KeptFrame kept_;
  gl::FrameCapture background_;  // the drawing under what keeps changing
  gl::ScreenFill fill_;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateGl() {
  const GLubyte* version = glGetString(GL_VERSION);
  // glGetString gives null when no context is current. The constructor makes GL calls at once, so
  // it must not run then.
  if (version == nullptr) {
    LogError("Renderer: no current OpenGL ES context");
    return nullptr;
  }
  return std::make_unique<GlRenderer>();
}

}  // namespace engine
