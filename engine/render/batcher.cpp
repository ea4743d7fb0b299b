/*
 * Bakes per-quad values such as colour and texture scale into the vertices, so that quads
 * differing only in those can still share a batch. Quads from the world and the overlay are
 * reduced to the same vertices and state, then meet in Add. Only the newest batch can grow, which
 * keeps the drawing order: states A, B, A give three batches.
 */
#include "engine/render/batcher.h"

#include "engine/render/material.h"

namespace engine {

namespace {

// Counter-clockwise from the bottom left, matching the corner order of DrawQuad.
constexpr glm::vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

bool BatchState::Joins(const BatchState& other) const {
  // The clip rectangle counts only when clipping is on. Null materials join only each other.
  if (mainTexture != other.mainTexture || blend != other.blend || clipped != other.clipped ||
      (clipped && !(clip == other.clip))) {
    return false;
  }
  if (material == other.material) {
    return true;
  }
  return material != nullptr && other.material != nullptr && material->BatchesWith(*other.material);
}

void Batcher::Clear() {
  vertices_.clear();
  batches_.clear();
}

void Batcher::Add(const QuadVertices& vertices, const BatchState& state) {
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Counted after the insert: with 8 vertices stored there are 2 quads, and the new one has index
  // 1.
  const int quad = QuadCount() - 1;
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.quadCount < kMaxQuadsPerBatch && last.state.Joins(state)) {
      ++last.quadCount;
      return;
    }
  }
  batches_.push_back(Batch{state, quad, 1});
}

QuadVertices Batcher::VerticesOf(const WorldQuad& quad) {
  const Material::QuadLook& look = quad.material->Look();
  const glm::vec2 scale = look.mainScale;
  const glm::vec2 offset = look.mainOffset;
  const glm::vec4 color = look.color;
  const glm::vec4 data = look.quadData;
  QuadVertices vertices;
  for (int i = 0; i < 4; ++i) {
    // `part` holds left, bottom, right, top. With {0, 0, 0.5, 1}, corner 1 is (0.5, 0);
    // subtracting 0.5 centres the unit quad on its origin, so its local position is (0, -0.5).
    const glm::vec2 corner{quad.part[kQuadUv[i].x != 0 ? 2 : 0],
                           quad.part[kQuadUv[i].y != 0 ? 3 : 1]};
    const glm::vec4 p = quad.world * glm::vec4(corner.x - 0.5f, corner.y - 0.5f, 0, 1);
    vertices[i] = Vertex{glm::vec3(p), corner * scale + offset, corner, color, data};
  }
  return vertices;
}

BatchState Batcher::StateOf(const WorldQuad& quad) {
  BatchState state;
  state.material = quad.material;
  state.mainTexture = quad.material->Look().mainTexture;
  state.blend = quad.material->Transparent();
  return state;
}

QuadVertices Batcher::VerticesOf(const DrawQuad& quad) {
  const glm::vec4 tint = quad.material ? quad.material->Color() : glm::vec4(1);
  const glm::vec4 data = quad.material ? quad.material->QuadData() : glm::vec4(0);
  QuadVertices vertices;
  for (int i = 0; i < 4; ++i) {
    const DrawVertex& v = quad.corners[i];
    vertices[i] = Vertex{glm::vec3(v.position, 0), v.uv, kQuadUv[i], v.color * tint, data};
  }
  return vertices;
}

BatchState Batcher::StateOf(const DrawQuad& quad) {
  BatchState state;
  state.material = quad.material.get();
  // The quad's own texture wins over the material's.
  state.mainTexture = quad.texture    ? quad.texture.get()
                      : quad.material ? quad.material->MainTexture().get()
                                      : nullptr;
  state.blend = true;
  state.clipped = quad.clipped;
  state.clip = quad.clip;
  return state;
}

}  // namespace engine
