/*
 * Polls the board in play on each tick and rewrites the progress label when a count has changed.
 * The reference icon is refreshed at start and after a toggle instead. Both go through one cached
 * board lookup and accept that no board may be set up yet.
 */
#include "game/boards/board_controls.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boards/board_base.h"

void BoardControls::Describe(engine::TypeBuilder<BoardControls>& type) {
  type.Field("progress", &BoardControls::progress)
      .Field("referenceIcon", &BoardControls::referenceIcon)
      .Field("pictureShow", &BoardControls::pictureShow)
      .Field("pictureHide", &BoardControls::pictureHide)
      .Operation("ToggleReference", &BoardControls::ToggleReference);
}

BoardBase* BoardControls::Board() {
  // The scene walk only until the board is found: this runs every frame.
  if (BoardBase* known = board_.Get(); known != nullptr && known->IsSetUp()) {
    return known;
  }
  // Dropped before the search, so that a search without a result leaves no stale board behind.
  board_ = nullptr;
  for (BoardBase* board : GetWorld().FindObjectsOfType<BoardBase>()) {
    if (board->IsSetUp()) {
      board_ = board;
      return board;
    }
  }
  return nullptr;
}

void BoardControls::OnStart() {
  ShowProgress();
  ShowReferenceState();
}

void BoardControls::Tick() {
  ShowProgress();
}

void BoardControls::ToggleReference() {
  if (BoardBase* board = Board()) {
    board->SetReferenceShown(!board->ReferenceShown());
  }
  ShowReferenceState();
}

void BoardControls::ShowProgress() {
  engine::Text* label = progress.Get();
  if (label == nullptr) {
    return;
  }
  const BoardBase* board = Board();
  const BoardProgress now = board != nullptr ? board->Progress() : BoardProgress{};
  // The remembered counts start at -1, so even a first result of 0 and 0 gets past this test and
  // sets the label.
  if (now.placed == shownPlaced_ && now.all == shownAll_) {
    return;
  }
  shownPlaced_ = now.placed;
  shownAll_ = now.all;
  label->SetText(now.all > 0 ? std::to_string(now.placed) + " / " + std::to_string(now.all) : "");
}

void BoardControls::ShowReferenceState() {
  const BoardBase* board = Board();
  const bool shown = board != nullptr && board->ReferenceShown();
  if (engine::Image* image = referenceIcon.Get()) {
    // The icon stands for what the next press does: the hide picture while the reference is shown.
    image->SetPicture(shown ? pictureHide : pictureShow);
  }
}
