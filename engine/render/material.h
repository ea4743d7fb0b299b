#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/asset.h"

namespace engine {

class Shader;
class Texture;

struct TextureSlot {
  std::shared_ptr<Texture> texture;
  glm::vec2 scale{1, 1};
  glm::vec2 offset{0, 0};
};

// A shader plus named properties. Setters mark the world changed so idle frames redraw.
// Shared between every renderer that uses it until someone makes a Copy().
class Material : public Asset {
 public:
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kColor = "_Color";
  // A colour property that is not a colour: four numbers of the quad's own for its shader
  // (attribute a_quadData), carried in the vertices like "_Color", so that quads whose
  // materials differ only in it still share a draw call. Reads 0 when unset.
  static constexpr const char* kQuadData = "_QuadData";

  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");

  // A new material with the same shader and property values (textures stay shared).
  std::shared_ptr<Material> Copy() const;

  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  // Blended over what lies behind (alpha); opaque quads overwrite. Both kinds are drawn in one
  // back-to-front order, opaque first at equal depth.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTexture, std::move(texture));
  }
  void SetTextureScale(const std::string& name, glm::vec2 scale);
  glm::vec2 GetTextureScale(const std::string& name) const;
  void SetTextureOffset(const std::string& name, glm::vec2 offset);
  glm::vec2 GetTextureOffset(const std::string& name) const;

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;  // 0 when unset
  void SetColor(const std::string& name, glm::vec4 value);
  glm::vec4 GetColor(const std::string& name) const;  // white when unset
  glm::vec4 Color() const { return GetColor(kColor); }
  glm::vec4 QuadData() const;
  void SetQuadData(glm::vec4 value) { SetColor(kQuadData, value); }

  bool HasTexture(const std::string& name) const { return textures_.contains(name); }
  bool HasFloat(const std::string& name) const { return floats_.contains(name); }
  bool HasColor(const std::string& name) const { return colors_.contains(name); }

  const std::map<std::string, TextureSlot>& Textures() const { return textures_; }
  const std::map<std::string, float>& Floats() const { return floats_; }
  const std::map<std::string, glm::vec4>& Colors() const { return colors_; }

  // True when quads of the two materials can share a draw call: same shader, same textures,
  // same uniform values. "_MainTex" scale/offset, "_Color" and "_QuadData" go into the vertices
  // instead, so they may differ.
  bool BatchesWith(const Material& other) const;

  // Bumped by every setter: the renderer compares it to tell whether quads drawn with this
  // material still look as they did.
  uint64_t Version() const { return version_; }

  // What every quad drawn with it reads each frame, looked up once per version.
  struct QuadLook {
    glm::vec2 mainScale{1, 1};
    glm::vec2 mainOffset{0, 0};
    glm::vec4 color{1};
    glm::vec4 quadData{0};
    const Texture* mainTexture = nullptr;
    std::vector<const Texture*> textures;  // every texture it holds
  };
  const QuadLook& Look() const;

 private:
  void Changed();

  std::shared_ptr<Shader> shader_;
  bool transparent_ = false;
  std::map<std::string, TextureSlot> textures_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> colors_;
  uint64_t version_ = 1;
  mutable QuadLook look_;
  mutable uint64_t lookVersion_ = 0;
};

}  // namespace engine
