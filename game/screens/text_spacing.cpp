/*
 * Spreads letters by shifting their quads in the mesh, reading six triangle-stream vertices per
 * quad and writing four mesh vertices.
 */
#include "game/screens/text_spacing.h"

#include <vector>

#include "engine/core/reflection.h"

void textSpacing::Describe(engine::TypeBuilder<textSpacing>& type) {
  type.Field("spacing", &textSpacing::spacing);
}

void textSpacing::ModifyMesh(engine::EditableMesh& mesh) {
  std::vector<engine::UiVertex> stream;
  mesh.ReadTriangleStream(stream);
  const int n = static_cast<int>(stream.size());
  if (n < 7) {
    return;
  }
  // Starts at 6 because quad 0 never moves. For i = 16, q = 2 and k = 4, so mesh vertex 11 moves
  // by 2 * spacing.
  for (int i = 6; i < n; ++i) {
    const int q = i / 6;
    engine::UiVertex shifted = stream[static_cast<size_t>(i)];
    shifted.position.x += spacing * static_cast<float>(q);
    const int k = i - 6 * q;
    if (k <= 2) {
      mesh.SetVertex(4 * q + k, shifted);
    } else if (k == 4) {
      mesh.SetVertex(4 * q + 3, shifted);
    }
    // k = 3 and k = 5 repeat vertices 2 and 0, already written.
  }
}
