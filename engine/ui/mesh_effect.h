#pragma once

#include "engine/core/component.h"
#include "engine/ui/editable_mesh.h"

namespace engine {

// A component that rewrites the generated mesh of the UI graphic on its own scene object.
// The graphic calls ModifyMesh after every rebuild of its mesh and before the mesh is drawn,
// on the freshly generated mesh, so effects never accumulate. Called whether or not the
// effect component itself is enabled.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(EditableMesh& mesh) = 0;
};

}  // namespace engine
