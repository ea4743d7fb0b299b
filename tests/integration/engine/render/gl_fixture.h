/*
 * Builds small scenes of cameras and quads for tests that draw with real GL, renders them and
 * compares the resulting pixels. A test adds its objects to the base fixture's world, calls
 * Render, copies a target into a texture with ReadBack and checks pixels with PixelNear. AddCamera
 * and AddQuad return references to the new components, so a test can go on changing them between
 * frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "tests/support/headless_gl_test.h"

// Real GL under SDL's offscreen driver: one headless 64 x 48 context for the whole suite, a
// fresh world and renderer per test.
class GlFixture : public test::HeadlessGlTest<64, 48> {
 protected:
  void RegisterModules(engine::World& w) override {
    engine::RegisterRenderLoaders(w.Store());
    engine::RegisterRenderComponents(w.Registry());
  }

  // The size is half the height seen, in world units: 24 on the 48 pixel high screen gives one
  // unit per pixel. Without a target the camera draws to the screen.
  engine::Camera& AddCamera(glm::vec3 position, float size,
                            std::shared_ptr<engine::RenderTarget> target = nullptr) {
    engine::SceneObject& object = world->CreateObject("Camera");
    object.SetLocalPosition(position);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    // Transparent black, so pixels that no quad covers read back as zero; a test that wants
    // another background sets it afterwards.
    camera.clearColor = {0, 0, 0, 0};
    camera.target = std::move(target);
    return camera;
  }

  // Each call makes a new material, so a later SetColor affects just the quads that were given
  // this one. With a null texture the quad shows the plain colour.
  std::shared_ptr<engine::Material> Unlit(std::shared_ptr<engine::Texture> texture, glm::vec4 color,
                                          bool transparent) {
    auto material =
        std::make_shared<engine::Material>(world->Store().Load<engine::Shader>("shaders/unlit"));
    material->SetMainTexture(std::move(texture));
    material->SetColor("_Color", color);
    material->SetTransparent(transparent);
    return material;
  }

  engine::QuadRenderer& AddQuad(std::shared_ptr<engine::Material> material, glm::vec3 position,
                                glm::vec2 scale) {
    engine::SceneObject& object = world->CreateObject("Quad");
    object.SetLocalPosition(position);
    object.SetLocalScale({scale, 1});
    auto& quad = object.AddComponent<engine::QuadRenderer>();
    quad.material = std::move(material);
    return quad;
  }

  // The world's screen takes the drawable size first, so world and renderer agree on it. The null
  // overlay leaves the drawing to the cameras.
  void Render() {
    const glm::ivec2 size = platform->DrawableSize();
    world->Screen().SetSize(size.x, size.y);
    renderer->RenderFrame(*world, size, nullptr);
  }

  // Reads a whole render target through a texture, as the boards do.
  std::shared_ptr<engine::Texture> ReadBack(const engine::RenderTarget& target) {
    auto texture = engine::Texture::Create(target.Width(), target.Height(), "readback");
    texture->ReadPixels(target, {0, 0, target.Width(), target.Height()}, 0, 0);
    texture->Apply();
    return texture;
  }
};

// The tolerance absorbs rounding: alpha 0.5 is 127.5 of 255 and may be stored as 127 or 128. Pass
// 0 where bytes must match exactly.
inline ::testing::AssertionResult PixelNear(glm::u8vec4 actual, glm::u8vec4 expected,
                                            int tolerance = 2) {
  for (int c = 0; c < 4; ++c) {
    if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
      return ::testing::AssertionFailure()
             << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
             << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g)
             << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}
