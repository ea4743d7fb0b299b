/*
 * Displays one picture and, when selected, sends that same picture out as an event.
 */
#include "game/screens/ui_image_item.h"

#include "engine/core/reflection.h"
#include "engine/render/picture.h"
#include "engine/ui/image.h"
#include "game/base/event_dispatcher.h"

void UIImageItem::Describe(engine::TypeBuilder<UIImageItem>& type) {
  type.Field("image", &UIImageItem::image).Operation("SelectImage", &UIImageItem::SelectImage);
}

void UIImageItem::SetData(std::shared_ptr<engine::Picture> picture) {
  image->SetPreserveAspect(true);
  image->SetPicture(std::move(picture));
}

void UIImageItem::SelectImage() {
  // The picture is read back from the image, so SetData must have run for the tile to announce its
  // own.
  EventDispatcher::SendEvent(EventName::GameSelectImage, engine::Args{image->GetPicture()});
}
