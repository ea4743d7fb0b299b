/*
 * Checks how a material keeps its properties, what a copy shares with its source, and which
 * differences still let two materials be drawn in one batch. The tests set properties by shader
 * name, then read them back through the getters or through the combined Look. They also cover two
 * side effects of setters: a Look that was already read must be brought up to date, and the world
 * must be marked as changed.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

using engine::Material;
using engine::Shader;
using engine::Texture;

namespace {

class MaterialTest : public RenderFixture {
 protected:
  // These members are created after the RenderFixture constructor has run and destroyed before its
  // members, so the world exists for as long as they do.
  std::shared_ptr<Shader> shader = std::make_shared<Shader>("s", "", "");
  std::shared_ptr<Texture> atlas = Texture::Create(4, 4, "atlas");
  std::shared_ptr<Texture> other = Texture::Create(4, 4, "other");
};

TEST_F(MaterialTest, CopyIsIndependentButSharesTextures) {
  Material original(shader);
  original.SetMainTexture(atlas);
  original.SetTextureScale("_MainTex", {0.5f, 0.5f});
  original.SetFloat("_Invert1", 1);
  auto copy = original.Copy();
  copy->SetTextureOffset("_MainTex", {0.5f, 0});
  copy->SetFloat("_Invert1", 0);
  EXPECT_EQ(copy->MainTexture(), atlas);
  // The scale was set before the copy was made and the offset after it. The copy therefore has the
  // scale, while the original's offset must still be 0.
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), glm::vec2(0.5f));
  EXPECT_EQ(original.GetTextureOffset("_MainTex"), glm::vec2(0));
  EXPECT_EQ(original.GetFloat("_Invert1"), 1);
  EXPECT_EQ(copy->GetShader(), shader);
}

TEST_F(MaterialTest, UnsetPropertiesReadAsDefaults) {
  Material material(shader);
  EXPECT_EQ(material.MainTexture(), nullptr);
  // A scale of 1 with an offset of 0 leaves texture coordinates unchanged, so a texture that was
  // given no window is shown whole.
  EXPECT_EQ(material.GetTextureScale("_Side1"), glm::vec2(1));
  EXPECT_EQ(material.GetTextureOffset("_Side1"), glm::vec2(0));
  EXPECT_EQ(material.GetFloat("_Invert2"), 0);
  EXPECT_EQ(material.Color(), glm::vec4(1));
  EXPECT_EQ(material.QuadData(), glm::vec4(0));
}

TEST_F(MaterialTest, TheQuadLookFollowsEverySetter) {
  Material material(shader);
  // Taken before any setter runs and checked on the last line, to show that later changes to the
  // source do not reach an earlier copy.
  auto copy = material.Copy();
  EXPECT_EQ(material.Look().mainTexture, nullptr);  // read first, so a kept answer goes stale
  EXPECT_EQ(material.Look().color, glm::vec4(1));
  material.SetMainTexture(atlas);
  material.SetTexture("_Mask", other);
  material.SetTextureScale("_MainTex", {0.25f, 0.5f});
  material.SetTextureOffset("_MainTex", {0.75f, 0});
  material.SetColor("_Color", {1, 0, 0, 0.5f});
  material.SetQuadData({1, 2, 3, 4});
  const Material::QuadLook& look = material.Look();
  EXPECT_EQ(look.mainTexture, atlas.get());
  // The main texture appears in this list as well as in its own field, next to the texture set
  // under another name.
  EXPECT_EQ(look.textures, (std::vector<const Texture*>{atlas.get(), other.get()}));
  EXPECT_EQ(look.mainScale, glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(look.mainOffset, glm::vec2(0.75f, 0));
  EXPECT_EQ(look.color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(look.quadData, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(material.Copy()->Look().mainTexture, atlas.get());
  EXPECT_EQ(copy->Look().mainTexture, nullptr) << "a copy made before keeps its own";
}

TEST_F(MaterialTest, BatchingIgnoresOnlyMainTextureWindowTintAndQuadData) {
  struct Case {
    const char* change;
    // One of the cases captures the fixture to reach its second texture, which a plain function
    // pointer could not hold.
    std::function<void(Material&)> apply;
    bool batches;
  };
  const Case cases[] = {
      {"main texture offset",
       [](Material& m) {
         m.SetTextureOffset("_MainTex", {0.5f, 0});
       },
       true},
      {"main texture scale",
       [](Material& m) {
         m.SetTextureScale("_MainTex", {2, 2});
       },
       true},
      {"tint",
       [](Material& m) {
         m.SetColor("_Color", {1, 0, 0, 1});
       },
       true},
      {"quad data",
       [](Material& m) {
         m.SetQuadData({3.5f, 1, 0, 2});
       },
       true},
      {"other texture", [this](Material& m) { m.SetMainTexture(other); }, false},
      {"side offset",
       [](Material& m) {
         m.SetTextureOffset("_Side1", {0.5f, 0});
       },
       false},
      {"float", [](Material& m) { m.SetFloat("_Invert1", 1); }, false},
      {"other colour",
       [](Material& m) {
         m.SetColor("_Edge", {1, 0, 0, 1});
       },
       false},
      {"transparency", [](Material& m) { m.SetTransparent(true); }, false},
      {"shader", [](Material& m) { m.SetShader(std::make_shared<Shader>("t", "", "")); }, false},
  };
  Material base(shader);
  base.SetMainTexture(atlas);
  // The tint is set on the base as well, so the tint case replaces a value that both materials
  // have instead of adding a property to one of them.
  base.SetColor("_Color", {1, 1, 1, 1});
  for (const Case& c : cases) {
    auto changed = base.Copy();
    c.apply(*changed);
    EXPECT_EQ(base.BatchesWith(*changed), c.batches) << c.change;
    // Asked from both sides, since the answer must not depend on which material comes first.
    EXPECT_EQ(changed->BatchesWith(base), c.batches) << c.change;
  }
}

TEST_F(MaterialTest, SettersMarkTheWorldChanged) {
  Material material(shader);
  // Cleared after the material is built, so that only the setter below can account for the mark.
  // The material is never handed the world here.
  world->ClearChanged();
  material.SetFloat("_Invert1", 1);
  EXPECT_TRUE(world->Changed());
}

}  // namespace
