/*
 * Keeps a shader with named textures, floats and colours, and lets the renderer tell when quads
 * drawn with them may look different. The property setters end in Changed, which raises the
 * version; Look compares that version with the one it last gathered for and refreshes its cached
 * values only when they differ. BatchesWith decides from the stored properties whether two
 * materials can share a draw call.
 */
#include "engine/render/material.h"

#include <utility>

#include "engine/render/visual_change.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name) : shader_(std::move(shader)) {
  SetName(std::move(name));
}

std::shared_ptr<Material> Material::Copy() const {
  auto copy = std::make_shared<Material>(shader_, Name());
  // The members are filled directly and not through setters, so the copy stays at version 1.
  copy->transparent_ = transparent_;
  copy->textures_ = textures_;
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  Changed();
}

void Material::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Changed();
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  textures_[name].texture = std::move(texture);
  Changed();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureScale(const std::string& name, glm::vec2 scale) {
  // A new name gets a slot with a null texture; HasTexture then answers true and BatchesWith
  // counts the slot.
  textures_[name].scale = scale;
  Changed();
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? glm::vec2(1, 1) : it->second.scale;
}

void Material::SetTextureOffset(const std::string& name, glm::vec2 offset) {
  textures_[name].offset = offset;
  Changed();
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? glm::vec2(0, 0) : it->second.offset;
}

void Material::SetFloat(const std::string& name, float value) {
  floats_[name] = value;
  Changed();
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, glm::vec4 value) {
  colors_[name] = value;
  Changed();
}

glm::vec4 Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? glm::vec4(1) : it->second;
}

glm::vec4 Material::QuadData() const {
  auto it = colors_.find(kQuadData);
  return it == colors_.end() ? glm::vec4(0) : it->second;
}

bool Material::BatchesWith(const Material& other) const {
  if (this == &other) {
    return true;
  }
  if (shader_ != other.shader_ || transparent_ != other.transparent_ || floats_ != other.floats_ ||
      textures_.size() != other.textures_.size()) {
    return false;
  }
  // Both maps are sorted by name and equally large, so walking them side by side either pairs
  // equal names or meets one that differs.
  for (auto a = textures_.begin(), b = other.textures_.begin(); a != textures_.end(); ++a, ++b) {
    if (a->first != b->first || a->second.texture != b->second.texture) {
      return false;
    }
    if (a->first != kMainTexture &&
        (a->second.scale != b->second.scale || a->second.offset != b->second.offset)) {
      return false;
    }
  }
  // The other colours are uniforms and must match.
  const auto inVertices = [](const std::string& name) {
    return name == kColor || name == kQuadData;
  };
  auto a = colors_.begin(), b = other.colors_.begin();
  // Names carried in the vertices are skipped on each side separately, since only one material may
  // have them: {_Color, _Tint} against {_Tint} skips _Color, compares _Tint, and then both run out
  // together, which is a match.
  while (true) {
    while (a != colors_.end() && inVertices(a->first))
      ++a;
    while (b != other.colors_.end() && inVertices(b->first))
      ++b;
    if (a == colors_.end() || b == other.colors_.end()) {
      return a == colors_.end() && b == other.colors_.end();
    }
    if (a->first != b->first || a->second != b->second) {
      return false;
    }
    ++a;
    ++b;
  }
}

const Material::QuadLook& Material::Look() const {
  // lookVersion_ starts at 0 and version_ at 1, so the first call gathers. The raw texture
  // pointers are kept alive only by the slots, so fetch the look again after a setter.
  if (lookVersion_ != version_) {
    look_.mainScale = GetTextureScale(kMainTexture);
    look_.mainOffset = GetTextureOffset(kMainTexture);
    look_.color = Color();
    look_.quadData = QuadData();
    look_.mainTexture = MainTexture().get();
    look_.textures.clear();
    for (const auto& [name, slot] : textures_) {
      if (slot.texture) {
        look_.textures.push_back(slot.texture.get());
      }
    }
    lookVersion_ = version_;
  }
  return look_;
}

void Material::Changed() {
  // Setters do not compare with the old value, so setting an equal one also raises the version.
  ++version_;
  MarkVisualChange();
}

}  // namespace engine
