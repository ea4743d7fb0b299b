#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Picture;
template <class T>
class TypeBuilder;
}  // namespace engine
class Board;

// One game kind of the catalogue: its id, title, board template and pictures.
class GameType : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GameType>& type);

  // The picture after curImage, wrapping to the first; the first also for a picture that is
  // not listed. Null (with an error line) for an empty list.
  std::shared_ptr<engine::Picture> GetNextPic(const std::shared_ptr<engine::Picture>& curImage);

  int32_t ID = 0;
  std::string title;
  std::string GamgeTypeName;
  engine::Ref<Board> board;
  std::vector<std::shared_ptr<engine::Picture>> images;
};
