/*
 * Prepares the drawing layers of one piece for the bake. SetData comes first: it sizes the layers,
 * gives each its own material copy and clears the cut. The board may then fill dataDraw and call
 * UpdateJoints, which packs mask numbers and invert flags into one vector and hands it to every
 * layer. DrawnPart unpacks the same vector to limit how much of each quad is drawn, so the packing
 * in SideMasks and the unpacking there must change together.
 */
#include "game/boards/cell_draw.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/board_geometry.h"
#include "game/boards/required.h"
#include "tools/mask_gen/joint_shape.h"

namespace {

engine::QuadRenderer& LayerQuad(engine::SceneObject& layer) {
  return Required(layer.GetComponent<engine::QuadRenderer>(),
                  "a renderer on drawing layer '" + layer.Name() + "'");
}

engine::Material& LayerMaterial(engine::SceneObject& layer) {
  return Required(LayerQuad(layer).GetMaterial().get(),
                  "the material of drawing layer '" + layer.Name() + "'");
}

}  // namespace

void CellDraw::Describe(engine::TypeBuilder<CellDraw>& type) {
  type.Field("mesh", &CellDraw::mesh)
      .RuntimeField("data", &CellDraw::data)
      .RuntimeField("dataDraw", &CellDraw::dataDraw)
      .Field("jointMasks", &CellDraw::jointMasks)
      .Field("outline", &CellDraw::outline);
}

void CellDraw::SetData(const DC_Cell& cellData) {
  data = cellData;
  // Any earlier cut is dropped, so dataDraw has to be filled after this call; UpdateJoints throws
  // while its lists are empty.
  dataDraw = DC_CellDraw{};

  materials_.clear();
  const glm::vec3 quadScale{2.0f * static_cast<float>(data.sizeCellX),
                            2.0f * static_cast<float>(data.sizeCellY), 1.0f};
  for (engine::SceneObject* layer : Owner().Children()) {
    // Scales the layer's present offset in place, so a second call would apply outline twice.
    layer->SetLocalPosition(layer->LocalPosition() * outline);
    layer->SetLocalScale(quadScale);
    engine::QuadRenderer& quad = LayerQuad(*layer);
    auto copy = LayerMaterial(*layer).Copy();
    // Boards that cut no edges keep the masks the template's materials name.
    quad.drawnPart = DrawnPart(copy->QuadData());
    quad.SetMaterial(copy);
    materials_.push_back(std::move(copy));
  }

  // Has to follow the loop: the picture layer now holds its own copy, and the window must not
  // reach the material it had before.
  engine::Material& picture = Required(mesh->GetMaterial().get(), "the picture layer's material");
  const boards::TextureWindow window = boards::PictureWindow(data);
  picture.SetTextureScale(engine::Material::kMainTexture, window.scale);
  picture.SetTextureOffset(engine::Material::kMainTexture, window.offset);
}

void CellDraw::UpdateJoints() {
  // Worked out before any layer is touched, so a cut that throws leaves all layers as they were.
  const glm::vec4 sides = SideMasks(dataDraw, static_cast<int32_t>(jointMasks.size()));
  const glm::vec4 part = DrawnPart(sides);
  for (engine::SceneObject* layer : Owner().Children()) {
    LayerMaterial(*layer).SetQuadData(sides);
    LayerQuad(*layer).drawnPart = part;
  }
}

glm::vec4 DrawnPart(glm::vec4 sideMasks) {
  // Sides 1 to 4 (x to w): top, right, bottom, left; decoded as the mask shader decodes them.
  auto reach = [sideMasks](glm::length_t side) {
    // The whole part is the mask and the fraction the invert flag: 3.0 is a tab of mask 3, 3.5 its
    // socket. Mask 0 is straight and never counts as a tab.
    const float mask = std::floor(sideMasks[side]);
    const bool tab = mask != 0.0f && sideMasks[side] - mask < 0.25f;
    return maskgen::kEdgeLine + (tab ? kTabReach : kEdgeReach);
  };
  // Left and bottom become lower limits, right and top upper ones. With the edge line at 0.75, a
  // tab on the left starts the part at x = 0.075, a straight side or socket at about 0.238.
  return {1.0f - reach(3), 1.0f - reach(2), reach(1), reach(0)};
}

glm::vec4 SideMasks(const DC_CellDraw& shape, int32_t maskCount) {
  if (maskCount > maskgen::JointCount()) {
    throw std::out_of_range("piece: " + std::to_string(maskCount) + " edge masks, the atlas has " +
                            std::to_string(maskgen::JointCount()));
  }
  glm::vec4 sides(0.0f);
  for (std::size_t entry = 0; entry < 4; ++entry) {
    const int32_t mask = shape.joints.at(entry);
    if (mask < 0 || mask >= maskCount) {
      throw std::out_of_range("piece: edge mask " + std::to_string(mask) + " on side " +
                              std::to_string(entry + 1) + " of " + std::to_string(maskCount));
    }
    // Mask 2 gives 2.0, or 2.5 when inverted; a float holds such halves exactly, so the decoding
    // gets both values back.
    sides[static_cast<glm::length_t>(entry)] =
        static_cast<float>(mask) + (shape.invs.at(entry) ? 0.5f : 0.0f);
  }
  return sides;
}

void CellDraw::OnDestroy() {
  for (engine::SceneObject* layer : Owner().Children()) {
    if (auto* quad = layer->GetComponent<engine::QuadRenderer>()) {
      for (const auto& own : materials_) {
        // Only a layer that still shows one of this piece's copies loses its material.
        if (quad->GetMaterial() == own) {
          quad->SetMaterial(nullptr);
        }
      }
    }
  }
  materials_.clear();
}
