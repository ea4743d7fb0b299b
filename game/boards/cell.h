#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/boards/dc_cell.h"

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

  engine::Ref<engine::QuadRenderer> mesh;
  engine::Ref<CellDraw> draw;
  DC_Cell data;
  glm::vec3 rightPos{0.0f};
  glm::vec3 curPos{0.0f};

 private:
  // The display quad's material copy; this piece owns it.
  std::shared_ptr<engine::Material> material_;
};
