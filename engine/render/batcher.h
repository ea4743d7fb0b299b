#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list.h"

namespace engine {

class Material;
class Texture;

// The one vertex layout of every shader (see shader.h for the attribute names).
struct Vertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec2 uvQuad;
  glm::vec4 color;
  glm::vec4 quadData;  // the material's "_QuadData", the same at the four corners
};

// What must be equal for two quads to share a draw call.
struct BatchState {
  const Material* material = nullptr;    // null = the overlay's default material
  const Texture* mainTexture = nullptr;  // bound as "_MainTex"; null = white
  bool blend = true;
  bool clipped = false;
  ScreenRect clip;

  bool Joins(const BatchState& other) const;
};

struct Batch {
  BatchState state;
  int firstQuad = 0;
  int quadCount = 0;
};

// A quad renderer's unit quad as the renderer sees it after culling and sorting.
struct WorldQuad {
  const Material* material;
  glm::mat4 world;
  glm::vec4 part{0, 0, 1, 1};  // the drawn part of the unit quad (QuadRenderer::drawnPart)
};

using QuadVertices = std::array<Vertex, 4>;

// Turns sorted quads into vertices (4 per quad) and runs of quads that share state. Pure CPU
// work: the GL and the null renderer execute the same batches, so draw-call counts agree.
class Batcher {
 public:
  // 16-bit indices (all that GLES2 guarantees) address 16384 quads per draw call.
  static constexpr int kMaxQuadsPerBatch = 16384;

  // The quad's material "_MainTex" scale and offset, its "_Color" and its "_QuadData" go into
  // the vertices.
  static QuadVertices VerticesOf(const WorldQuad& quad);
  static BatchState StateOf(const WorldQuad& quad);
  static QuadVertices VerticesOf(const DrawQuad& quad);
  static BatchState StateOf(const DrawQuad& quad);

  void Clear();
  void AddWorldQuad(const WorldQuad& quad) { Add(VerticesOf(quad), StateOf(quad)); }
  void AddOverlayQuad(const DrawQuad& quad) { Add(VerticesOf(quad), StateOf(quad)); }
  void Add(const QuadVertices& vertices, const BatchState& state);

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<Batch>& Batches() const { return batches_; }
  int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace engine
