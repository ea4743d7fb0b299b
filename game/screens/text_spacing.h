#pragma once

#include "engine/ui/mesh_effect.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Widens (or, when negative, narrows) the gaps between the letters of the text on the same
// object by moving each letter's quad sideways: quad q moves by spacing * q. Quads are counted
// over the whole text and alignment is not redone, exactly as the mesh lays them out.
class textSpacing : public engine::MeshEffect {
 public:
  static void Describe(engine::TypeBuilder<textSpacing>& type);

  void ModifyMesh(engine::EditableMesh& mesh) override;

  float spacing = 0.0f;
};
