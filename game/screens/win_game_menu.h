#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Picture;
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class UIImageItem;

// The game menu of one kind: title, piece-count selectors and one tile per picture.
class Win_GameMenu : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Win_GameMenu>& type);

  void OnCreate() override;
  void OnStart() override;

  using PictureList = std::vector<std::shared_ptr<engine::Picture>>;
  // args: the kind's title (std::string) and its pictures (PictureList), one tile each.
  void SetData(const engine::Args& args);
  void PrevSizeX();
  void NextSizeX();
  void PrevSizeY();
  void NextSizeY();
  void GameSelectImage(const engine::Args& args);
  void BackMainMenu();

  engine::Ref<engine::SceneObject> rootImages;
  engine::Ref<UIImageItem> prefImage;
  engine::Ref<engine::Text> labelTitle;
  engine::Ref<engine::Text> labelSizeX;
  engine::Ref<engine::Text> labelSizeY;
};
