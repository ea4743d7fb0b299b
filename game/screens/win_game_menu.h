#pragma once

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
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

  // args[0]: the GameType whose pictures to list.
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
