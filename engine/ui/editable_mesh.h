#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One vertex of a UI graphic, in the element's local units (relative to its pivot).
struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

// The generated mesh of a UI graphic: quads of 4 vertices, triangles 0,1,2 and 2,3,0 of each.
// Mesh effects read it as a triangle stream and overwrite single vertices.
class EditableMesh {
 public:
  void Clear();
  // v0..v3 go round the quad (bottom-left, bottom-right, top-right, top-left); the quad is drawn as
  // triangles (v0,v1,v2) and (v2,v3,v0).
  void AddQuad(const UiVertex& v0, const UiVertex& v1, const UiVertex& v2, const UiVertex& v3);

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int QuadCount() const { return VertexCount() / 4; }
  const UiVertex& Vertex(int index) const { return vertices_.at(static_cast<size_t>(index)); }
  // Overwrites vertex `index` of the vertex list; an index outside the list is ignored.
  void SetVertex(int index, const UiVertex& vertex);

  // Replaces `stream` with one entry per triangle corner, in index order (6 per quad).
  void ReadTriangleStream(std::vector<UiVertex>& stream) const;

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
