#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/boards/board_base.h"

namespace engine {
class Image;
class Picture;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The board window's play aids: how many pieces are in place, and the faint whole picture
// under the board, on and off.
class BoardControls : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoardControls>& type);

  void OnStart() override;
  void Tick() override;
  // Bound to the reference button.
  void ToggleReference();

  engine::Ref<engine::Text> progress;
  engine::Ref<engine::Image> referenceIcon;
  std::shared_ptr<engine::Picture> pictureShow;
  std::shared_ptr<engine::Picture> pictureHide;

 private:
  // The board being played (set up), or null.
  BoardBase* Board();
  void ShowProgress();
  void ShowReferenceState();
  engine::Ref<BoardBase> board_;
  int32_t shownPlaced_ = -1;
  int32_t shownAll_ = -1;
};
