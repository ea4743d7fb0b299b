/*
 * Lets the player set the piece counts and pick a picture. The counts live in GameChoice, so they
 * outlast this window and the labels are only a view of them. SetData fills in the title and
 * tiles; a selected tile sends GameSelectImage, which this window turns into BoardStartGame.
 */
#include "game/screens/win_game_menu.h"

#include <any>
#include <string>

#include "engine/core/reflection.h"
#include "engine/render/picture.h"
#include "engine/ui/text.h"
#include "game/base/event_dispatcher.h"
#include "game/base/game_choice.h"
#include "game/base/lib.h"
#include "game/screens/ui_image_item.h"
#include "game/screens/ui_root.h"

namespace {

constexpr int32_t kMinPieces = 2;
constexpr int32_t kMaxPieces = 18;

// Stops at the lower limit: 3 gives 2, and 2 gives 1, which is put back to 2.
int32_t Fewer(int32_t count) {
  count -= 1;
  return count <= kMinPieces - 1 ? kMinPieces : count;
}

// Stops at the upper limit: 17 gives 18, and 18 gives 19, which is put back to 18.
int32_t More(int32_t count) {
  count += 1;
  return count >= kMaxPieces + 1 ? kMaxPieces : count;
}

void ShowCount(const engine::Ref<engine::Text>& label, int32_t count) {
  label->SetText(std::to_string(count));
}

}  // namespace

void Win_GameMenu::Describe(engine::TypeBuilder<Win_GameMenu>& type) {
  type.Field("rootImages", &Win_GameMenu::rootImages)
      .Field("prefImage", &Win_GameMenu::prefImage)
      .Field("labelTitle", &Win_GameMenu::labelTitle)
      .Field("labelSizeX", &Win_GameMenu::labelSizeX)
      .Field("labelSizeY", &Win_GameMenu::labelSizeY)
      .Operation("SetData", &Win_GameMenu::SetData)
      .Operation("PrevSizeX", &Win_GameMenu::PrevSizeX)
      .Operation("NextSizeX", &Win_GameMenu::NextSizeX)
      .Operation("PrevSizeY", &Win_GameMenu::PrevSizeY)
      .Operation("NextSizeY", &Win_GameMenu::NextSizeY)
      .Operation("BackMainMenu", &Win_GameMenu::BackMainMenu);
}

void Win_GameMenu::OnCreate() {
  ShowCount(labelSizeX, GameChoice::piecesX);
  ShowCount(labelSizeY, GameChoice::piecesY);
  // The lambda calls through a raw this, so it must not run after the window is destroyed.
  EventDispatcher::Add(EventName::GameSelectImage, this,
                       [this](const engine::Args& args) { GameSelectImage(args); });
}

void Win_GameMenu::OnStart() {
  UIRoot::Show(&Owner(), 0.0f, nullptr);
}

void Win_GameMenu::SetData(const engine::Args& args) {
  // The casts need the exact types: a string literal in place of std::string throws, as does a
  // missing element.
  labelTitle->SetText(std::any_cast<const std::string&>(args.at(0)));
  for (const std::shared_ptr<engine::Picture>& picture :
       std::any_cast<const PictureList&>(args.at(1))) {
    // Tiles are added to those already under rootImages, so a second call would append to the
    // first set.
    UIImageItem* tile = Lib::AddObject<UIImageItem>(prefImage.Get(), rootImages.Get());
    tile->SetData(picture);
  }
}

void Win_GameMenu::PrevSizeX() {
  GameChoice::piecesX = Fewer(GameChoice::piecesX);
  ShowCount(labelSizeX, GameChoice::piecesX);
}

void Win_GameMenu::NextSizeX() {
  GameChoice::piecesX = More(GameChoice::piecesX);
  ShowCount(labelSizeX, GameChoice::piecesX);
}

void Win_GameMenu::PrevSizeY() {
  GameChoice::piecesY = Fewer(GameChoice::piecesY);
  ShowCount(labelSizeY, GameChoice::piecesY);
}

void Win_GameMenu::NextSizeY() {
  GameChoice::piecesY = More(GameChoice::piecesY);
  ShowCount(labelSizeY, GameChoice::piecesY);
}

void Win_GameMenu::GameSelectImage(const engine::Args& args) {
  const std::any& value = args.at(0);
  std::shared_ptr<engine::Picture> picture;
  // An empty value becomes a null picture, so the event below carries the same pointer type either
  // way.
  if (value.has_value()) {
    picture = std::any_cast<std::shared_ptr<engine::Picture>>(value);
  }
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{picture});
}

void Win_GameMenu::BackMainMenu() {
  UIRoot::Close(&Owner(), 0.0f, nullptr);
  // Leads to Win_Classify, not the main menu window. This overload also records it as the current
  // window.
  UIRoot::Load(WindowName::Win_Classify, nullptr);
}
