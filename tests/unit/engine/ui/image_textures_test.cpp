#include "engine/ui/image_textures.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/gpu_resource.h"
#include "engine/render/picture.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

struct FakeGpuCopy : engine::GpuResource {};

class ImageTexturesTest : public test::UiTest {
 protected:
  engine::Image& ImageShowing(std::shared_ptr<engine::Texture> texture, engine::SceneObject& at) {
    engine::Image& image =
        Element("Image", at, {0, 0}, {10, 10}).Owner().AddComponent<engine::Image>();
    texture->SetGpu(std::make_unique<FakeGpuCopy>());
    image.SetPicture(std::make_shared<engine::Picture>(std::move(texture), "picture"));
    return image;
  }
};

// A screen part that goes away lets its pictures' GPU copies go, hidden children included;
// what cannot be made again from the CPU side (a render target's image) is kept.
TEST_F(ImageTexturesTest, ReleasesTheCopiesOfEveryImageBelowButKeepsRenderTargets) {
  engine::SceneObject& window = world.CreateObject("Window", canvasObject);
  engine::Image& shown = ImageShowing(engine::Texture::Create(8, 8), window);
  engine::SceneObject& hidden = Element("Hidden", window, {0, 0}, {10, 10}).Owner();
  engine::Image& inside = ImageShowing(engine::Texture::Create(4, 4), hidden);
  hidden.SetActive(false);
  auto target = std::make_shared<engine::RenderTarget>(4, 4, "target");
  engine::Image& live = ImageShowing(engine::Texture::OfRenderTarget(target), window);
  engine::Image& elsewhere = ImageShowing(engine::Texture::Create(2, 2), *canvasObject);

  engine::ReleaseImageTextures(window);

  EXPECT_EQ(shown.MainTexture()->Gpu(), nullptr);
  EXPECT_EQ(inside.MainTexture()->Gpu(), nullptr);
  EXPECT_NE(live.MainTexture()->Gpu(), nullptr);
  EXPECT_NE(elsewhere.MainTexture()->Gpu(), nullptr);
  // The pixels stay readable, for the next upload.
  EXPECT_EQ(shown.MainTexture()->Pixels().size(), 8u * 8u * 4u);
}

}  // namespace
