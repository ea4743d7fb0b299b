#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/boards/dc_cell.h"
#include "game/boards/dc_cell_draw.h"

namespace engine {
class Material;
class QuadRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class CellDraw;

// One piece during play: its grid record, where it belongs and where it lies, and the display
// quad (two cells wide and high, with the piece's collider) that shows its block of the atlas.
class Cell : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Cell>& type);

  // Once, right after the group is cloned: right position, quad size, own material, atlas window.
  void SetData(const DC_Cell& cellData);
  void OnDestroy() override;
  // Keeps the cut of the edges for picking: the drawing layers are gone after the bake.
  void SetShape(const DC_CellDraw& cut) { shape_ = cut; }
  const DC_CellDraw& Shape() const { return shape_; }
  // Whether the baked picture of this piece shows at a point on its display quad (world space).
  bool ShowsAt(glm::vec3 worldPoint) const;

  engine::Ref<engine::QuadRenderer> mesh;
  engine::Ref<CellDraw> draw;
  DC_Cell data;
  glm::vec3 rightPos{0.0f};
  glm::vec3 curPos{0.0f};

 private:
  // The display quad's material copy; this piece owns it.
  std::shared_ptr<engine::Material> material_;
  DC_CellDraw shape_;
};
