#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

class ImageTest : public test::UiTest {
 protected:
  engine::Image& MakeImage(glm::vec2 size) {
    rect = &Element("Image", *canvasObject, {0, 0}, size);
    return rect->Owner().AddComponent<engine::Image>();
  }
  const engine::EditableMesh& Mesh(engine::Image& image) {
    return image.Mesh(rect->LocalRect(), 1.0f);
  }
  static std::shared_ptr<engine::Picture> Picture(int w, int h) {
    return std::make_shared<engine::Picture>(engine::Texture::Create(w, h), "picture");
  }
  engine::LayoutRect* rect = nullptr;
};

TEST_F(ImageTest, FillsTheRectOrKeepsThePicturesAspectCentred) {
  engine::Image& image = MakeImage({100, 100});
  ASSERT_EQ(Mesh(image).QuadCount(), 1);
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-50, -50, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).position, glm::vec3(50, 50, 0));

  image.SetPicture(Picture(200, 100));
  image.SetPreserveAspect(true);
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-50, -25, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).position, glm::vec3(50, 25, 0));
  EXPECT_EQ(Mesh(image).Vertex(0).uv, glm::vec2(0, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).uv, glm::vec2(1, 1));

  image.SetPicture(Picture(50, 100));
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-25, -50, 0));
}

// A 16:9 background on screens from 4:3 to 21:9: it always fills the rect, and the part of the
// picture shown has the rect's shape, so nothing is stretched.
TEST_F(ImageTest, CoverFitFillsTheRectAndCropsInsteadOfStretching) {
  struct Case {
    glm::vec2 rect;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
  };
  const Case cases[] = {
      {{160, 90}, {0, 0}, {1, 1}},                         // same shape: the whole picture
      {{120, 90}, {0.125f, 0}, {0.875f, 1}},               // 4:3: the sides are cropped
      {{210, 90}, {0, 5.0f / 42.0f}, {1, 37.0f / 42.0f}},  // 21:9: top and bottom are cropped
  };
  for (const Case& c : cases) {
    engine::Image& image = MakeImage(c.rect);
    image.SetPicture(Picture(1280, 720));
    image.SetCoverFit(true);
    const engine::EditableMesh& mesh = Mesh(image);
    ASSERT_EQ(mesh.QuadCount(), 1);
    EXPECT_EQ(mesh.Vertex(0).position, glm::vec3(-c.rect * 0.5f, 0));
    EXPECT_EQ(mesh.Vertex(2).position, glm::vec3(c.rect * 0.5f, 0));
    const glm::vec2 uvMin = mesh.Vertex(0).uv;
    const glm::vec2 uvMax = mesh.Vertex(2).uv;
    EXPECT_NEAR(uvMin.x, c.uvMin.x, 1e-5f) << c.rect.x;
    EXPECT_NEAR(uvMin.y, c.uvMin.y, 1e-5f) << c.rect.x;
    EXPECT_NEAR(uvMax.x, c.uvMax.x, 1e-5f) << c.rect.x;
    EXPECT_NEAR(uvMax.y, c.uvMax.y, 1e-5f) << c.rect.x;
    // Shown picture pixels per local unit are the same across and down: no stretch.
    const glm::vec2 shown = (uvMax - uvMin) * glm::vec2(1280, 720);
    EXPECT_NEAR(shown.x / c.rect.x, shown.y / c.rect.y, 1e-3f) << c.rect.x;
    rect->Owner().SetActive(false);
  }
}

TEST_F(ImageTest, SlicedAndRoundedPanelsKeepTheirCorners) {
  engine::Image& image = MakeImage({300, 100});
  image.SetPicture(Picture(64, 64));
  image.type = engine::ImageType::Sliced;
  image.border = {16, 16, 16, 16};
  image.borderScale = 0.5f;
  const engine::EditableMesh& sliced = Mesh(image);
  ASSERT_EQ(sliced.QuadCount(), 9);
  // Bottom-left corner: 8 x 8 local units showing the picture's 16 x 16 corner.
  EXPECT_EQ(sliced.Vertex(2).position, glm::vec3(-142, -42, 0));
  EXPECT_EQ(sliced.Vertex(2).uv, glm::vec2(0.25f, 0.25f));

  image.type = engine::ImageType::Rounded;
  image.cornerRadius = 20;
  const engine::EditableMesh& rounded = Mesh(image);
  ASSERT_EQ(rounded.QuadCount(), 9);
  EXPECT_EQ(rounded.Vertex(2).position, glm::vec3(-130, -30, 0));
  ASSERT_NE(image.MainTexture(), nullptr);
  // The mask's corner texel is clear, its middle solid.
  EXPECT_EQ(image.MainTexture()->GetPixel(0, 0).a, 0);
  EXPECT_EQ(image.MainTexture()->GetPixel(33, 33).a, 255);
}

}  // namespace
