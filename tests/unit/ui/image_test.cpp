/*
 * Checks the quads that an image builds for a rect centred on the origin: a plain fill, a fill
 * that keeps the picture's aspect, and nine-part sliced and rounded panels. MakeImage creates the
 * component and stores its rect, and Mesh then asks for geometry over that rect at scale 1. Corner
 * 0 of a quad is its bottom left and corner 2 its top right, so two vertices describe a box.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "tests/unit/ui/ui_fixture.h"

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
  // Null until MakeImage runs, so a test must call that before Mesh, which dereferences it.
  engine::LayoutRect* rect = nullptr;
};

TEST_F(ImageTest, FillsTheRectOrKeepsThePicturesAspectCentred) {
  engine::Image& image = MakeImage({100, 100});
  ASSERT_EQ(Mesh(image).QuadCount(), 1);
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-50, -50, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).position, glm::vec3(50, 50, 0));

  // A 200 x 100 picture in a 100 x 100 rect is scaled by 0.5 to 100 x 50, hence y from -25 to 25.
  image.SetPicture(Picture(200, 100));
  image.SetPreserveAspect(true);
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-50, -25, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).position, glm::vec3(50, 25, 0));
  EXPECT_EQ(Mesh(image).Vertex(0).uv, glm::vec2(0, 0));
  EXPECT_EQ(Mesh(image).Vertex(2).uv, glm::vec2(1, 1));

  image.SetPicture(Picture(50, 100));
  EXPECT_EQ(Mesh(image).Vertex(0).position, glm::vec3(-25, -50, 0));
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
  // The inner corner lies one radius in from both edges: -150 + 20 = -130 and -50 + 20 = -30.
  EXPECT_EQ(rounded.Vertex(2).position, glm::vec3(-130, -30, 0));
  ASSERT_NE(image.MainTexture(), nullptr);
  // The mask's corner texel is clear, its middle solid.
  EXPECT_EQ(image.MainTexture()->GetPixel(0, 0).a, 0);
  EXPECT_EQ(image.MainTexture()->GetPixel(33, 33).a, 255);
}

}  // namespace
