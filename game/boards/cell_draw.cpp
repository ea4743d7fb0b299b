#include "game/boards/cell_draw.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/texture.h"
#include "game/boards/board_geometry.h"
#include "game/boards/required.h"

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
  dataDraw = DC_CellDraw{};

  materials_.clear();
  const glm::vec3 quadScale{2.0f * static_cast<float>(data.sizeCellX),
                            2.0f * static_cast<float>(data.sizeCellY), 1.0f};
  for (engine::SceneObject* layer : Owner().Children()) {
    layer->SetLocalPosition(layer->LocalPosition() * outline);
    layer->SetLocalScale(quadScale);
    engine::QuadRenderer& quad = LayerQuad(*layer);
    auto copy = LayerMaterial(*layer).Copy();
    quad.SetMaterial(copy);
    materials_.push_back(std::move(copy));
  }

  engine::Material& picture = Required(mesh->GetMaterial().get(), "the picture layer's material");
  const boards::TextureWindow window = boards::PictureWindow(data);
  picture.SetTextureScale(engine::Material::kMainTexture, window.scale);
  picture.SetTextureOffset(engine::Material::kMainTexture, window.offset);
}

void CellDraw::UpdateJoints() {
  for (engine::SceneObject* layer : Owner().Children()) {
    engine::Material& material = LayerMaterial(*layer);
    for (int side = 1; side <= 4; ++side) {
      const auto entry = static_cast<std::size_t>(side - 1);
      const std::string number = std::to_string(side);
      material.SetTexture("_Side" + number,
                          jointMasks.at(static_cast<std::size_t>(dataDraw.joints.at(entry))));
      material.SetFloat("_Invert" + number, dataDraw.invs.at(entry) ? 1.0f : 0.0f);
    }
  }
}

void CellDraw::OnDestroy() {
  for (engine::SceneObject* layer : Owner().Children()) {
    if (auto* quad = layer->GetComponent<engine::QuadRenderer>()) {
      for (const auto& own : materials_) {
        if (quad->GetMaterial() == own) {
          quad->SetMaterial(nullptr);
        }
      }
    }
  }
  materials_.clear();
}
