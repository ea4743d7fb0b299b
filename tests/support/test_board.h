#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/message.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "game/state/game.h"

namespace test {

// A width x height picture, red growing to the right and green upwards, the blue channel from
// `blue(x, y)`; it wraps, as the boards' pictures do.
template <class Blue>
std::shared_ptr<engine::Picture> GradientPicture(int width, int height, Blue blue) {
  auto texture = engine::Texture::Create(width, height, "TestPicture");
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      texture->SetPixel(
          x, y,
          {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
           static_cast<std::uint8_t>(blue(x, y)), 255});
    }
  }
  texture->SetWrap(engine::TextureWrap::Repeat);
  texture->Apply();
  return std::make_shared<engine::Picture>(texture, "TestPicture");
}

// Chooses piecesX x piecesY pieces of `picture`, clones the board template under `root`, lets
// `prepare` change the clone and sends it "SetData", as the game does. Returns the board, or
// null with a failure.
template <class B, class Prepare>
B* StartBoard(engine::World& world, engine::SceneObject& root, const std::string& templatePath,
              int piecesX, int piecesY, std::shared_ptr<engine::Picture> picture, Prepare prepare) {
  Game::piecesX = piecesX;
  Game::piecesY = piecesY;
  Game::image = std::move(picture);
  auto tmpl = world.Store().Load<engine::Template>(templatePath);
  EXPECT_NE(tmpl, nullptr) << templatePath;
  if (tmpl == nullptr) {
    return nullptr;
  }
  engine::SceneObject& clone = tmpl->Instantiate(world, &root);
  prepare(clone);
  engine::SendMessage(clone, "SetData");
  B* board = clone.GetComponent<B>();
  EXPECT_NE(board, nullptr) << templatePath;
  return board;
}

}  // namespace test
