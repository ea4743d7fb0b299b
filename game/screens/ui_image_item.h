#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Picture;
template <class T>
class TypeBuilder;
}  // namespace engine

// One picture tile of the game menu.
class UIImageItem : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIImageItem>& type);

  // Shows the picture inside the tile with its aspect kept.
  void SetData(std::shared_ptr<engine::Picture> picture);
  void SelectImage();

  engine::Ref<engine::Image> image;
};
