#include "engine/ui/image.h"

#include <cmath>
#include <memory>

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
  // A picture whose bottom half is red and top half green (rows bottom-up).
  static std::shared_ptr<engine::Picture> HalvesPicture(int w, int h) {
    auto texture = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        texture->SetPixel(x, y,
                          y < h / 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255));
      }
    }
    return std::make_shared<engine::Picture>(texture, "halves");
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

// Picture tiles show 1024-pixel pictures a few hundred pixels wide: they draw from a copy made
// a little above the shown size, never smaller than it, with the picture's shape.
TEST_F(ImageTest, AReducedCopyKeepsTheAspectAndAtLeastTheShownSize) {
  struct Case {
    glm::ivec2 picture;
    glm::vec2 rect;
    float pixelsPerUnit;
    bool preserveAspect = true;
  };
  const Case cases[] = {
      {{1024, 768}, {120, 90}, 1.0f},   // a tile at 1280 x 720
      {{1024, 768}, {114, 88}, 2.75f},  // the same tile at 2400 x 1080
      {{819, 1024}, {114, 88}, 1.6f},   // an upright picture, fitted by its height
      {{1024, 1024}, {300, 40}, 1.0f},  // a strip: fitted by its height, 40 pixels
  };
  for (const Case& c : cases) {
    engine::Image& image = MakeImage(c.rect);
    image.SetPicture(HalvesPicture(c.picture.x, c.picture.y));
    image.SetPreserveAspect(c.preserveAspect);
    image.reduceToShown = true;
    const engine::EditableMesh& mesh = image.Mesh(rect->LocalRect(), c.pixelsPerUnit);
    ASSERT_EQ(mesh.QuadCount(), 1);
    const glm::vec2 shown =
        glm::vec2(mesh.Vertex(2).position - mesh.Vertex(0).position) * c.pixelsPerUnit;
    const std::shared_ptr<engine::Texture> drawn = image.MainTexture();
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn, image.picture->GetTexture()) << c.rect.x << " at " << c.pixelsPerUnit;
    EXPECT_GE(drawn->Width(), std::floor(shown.x));
    EXPECT_GE(drawn->Height(), std::floor(shown.y));
    EXPECT_LT(drawn->Width() * drawn->Height(), c.picture.x * c.picture.y / 2);
    // Rounding costs at most a pixel of shape.
    EXPECT_NEAR(static_cast<float>(drawn->Width()) / drawn->Height(),
                static_cast<float>(c.picture.x) / c.picture.y, 1.5f / drawn->Height());
    EXPECT_EQ(mesh.Vertex(0).uv, glm::vec2(0, 0));
    EXPECT_EQ(mesh.Vertex(2).uv, glm::vec2(1, 1));
    EXPECT_EQ(drawn->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(drawn->GetPixel(drawn->Width() - 1, drawn->Height() - 1),
              glm::u8vec4(0, 255, 0, 255));
    // The element still shows the picture itself: its tile hands that one on.
    EXPECT_EQ(image.GetPicture()->Width(), c.picture.x);
    rect->Owner().SetActive(false);
  }
}

TEST_F(ImageTest, AReducedCopyFollowsTheResolutionAndShowsOnlyThePicturesRegion) {
  engine::Image& image = MakeImage({100, 100});
  image.reduceToShown = true;
  // The upper (green) half of a 1024 x 1024 texture.
  const std::shared_ptr<engine::Picture> halves = HalvesPicture(1024, 1024);
  image.SetPicture(std::make_shared<engine::Picture>(halves->GetTexture(),
                                                     engine::PixelRect{0, 512, 1024, 512}, "top"));
  image.SetPreserveAspect(true);
  image.Mesh(rect->LocalRect(), 1.0f);
  const std::shared_ptr<engine::Texture> first = image.MainTexture();
  EXPECT_EQ(first->Width(), 2 * first->Height());
  EXPECT_EQ(first->GetPixel(0, 0), glm::u8vec4(0, 255, 0, 255));

  // A window that grows a little, or animates its scale a little down, keeps the copy.
  for (const float pixelsPerUnit : {1.02f, 0.92f, 1.1f}) {
    image.Mesh(rect->LocalRect(), pixelsPerUnit);
    EXPECT_EQ(image.MainTexture(), first) << pixelsPerUnit;
  }
  image.Mesh(rect->LocalRect(), 3.0f);  // a sharper screen: a larger copy
  const std::shared_ptr<engine::Texture> larger = image.MainTexture();
  EXPECT_GE(larger->Width(), 300);
  image.Mesh(rect->LocalRect(), 1.0f);  // back to the first screen: no larger than needed
  EXPECT_LT(image.MainTexture()->Width(), larger->Width());

  // Shown at about its own size, the picture is drawn as it is.
  image.Mesh(rect->LocalRect(), 9.0f);
  EXPECT_EQ(image.MainTexture(), halves->GetTexture());
  image.reduceToShown = false;
  image.Mesh(rect->LocalRect(), 1.0f);
  EXPECT_EQ(image.MainTexture(), halves->GetTexture());
}

}  // namespace
