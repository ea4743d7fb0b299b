#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/editable_mesh.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Texture;

// Base of the drawn UI elements (text labels, images). A graphic generates its mesh in its
// layout rect's local space; the mesh effects on the same object rewrite it after every
// rebuild; the canvas draws it in hierarchy order. Rebuilds happen when the graphic's inputs
// (fields, rect, resolution) differ from those of the last build, so direct field writes show.
class Graphic : public Component {
 public:
  template <class B>
  static void DescribeGraphic(B& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  void SetColor(glm::vec4 value) { color = value; }
  glm::vec4 Color() const { return color; }
  // A multiplier applied at draw time on top of the colour (button states).
  void SetTint(glm::vec4 value);
  glm::vec4 Tint() const { return tint_; }

  // The mesh for the rect and resolution given (screen pixels per local unit), rebuilt first
  // when anything it depends on changed.
  const EditableMesh& Mesh(const Rect2& rect, float pixelsPerUnit);
  // The mesh as last built (tests, effects).
  const EditableMesh& BuiltMesh() const { return mesh_; }
  // Forces a rebuild on next use.
  void SetDirty() { dirty_ = true; }

  virtual std::shared_ptr<Texture> MainTexture() = 0;

  glm::vec4 color{1.0f};
  bool raycastTarget = true;

 protected:
  // Writes the mesh; called with a cleared mesh.
  virtual void BuildMesh(EditableMesh& mesh, const Rect2& rect, float pixelsPerUnit) = 0;
  // True when inputs other than the rect and colour changed since the last call (each graphic
  // keeps its own copy of what it built from).
  virtual bool InputsChanged(float pixelsPerUnit) = 0;

 private:
  EditableMesh mesh_;
  bool dirty_ = true;
  bool built_ = false;
  Rect2 builtRect_;
  glm::vec4 builtColor_{0.0f};
  glm::vec4 tint_{1.0f};
};

}  // namespace engine
