/*
 * Collects quads as shared vertices plus indices and expands them into a flat list of triangle
 * corners.
 */
#include "engine/ui/editable_mesh.h"

namespace engine {

void EditableMesh::Clear() {
  vertices_.clear();
  indices_.clear();
}

void EditableMesh::AddQuad(const UiVertex& v0, const UiVertex& v1, const UiVertex& v2,
                           const UiVertex& v3) {
  // Taken before the insert, so that the indices point at the new vertices: a second quad gets 4,
  // 5, 6, 6, 7, 4.
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {v0, v1, v2, v3});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void EditableMesh::SetVertex(int index, const UiVertex& vertex) {
  if (index < 0 || index >= VertexCount()) {
    return;
  }
  vertices_[static_cast<size_t>(index)] = vertex;
}

void EditableMesh::ReadTriangleStream(std::vector<UiVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (uint32_t index : indices_) {
    // Corners are copied, v0 and v2 of a quad twice, so editing the stream leaves the mesh as it
    // is.
    stream.push_back(vertices_[index]);
  }
}

}  // namespace engine
