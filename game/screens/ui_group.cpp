#include "game/screens/ui_group.h"

#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"

namespace {

float DelayOf(const engine::Args& args) {
  if (args.empty()) {
    return 0.0f;
  }
  return std::any_cast<float>(args[0]);
}

// Element 1 of a show/hide array: a list, or an empty reference (also an empty any).
UICallbackList CallbacksOf(const std::any& value) {
  if (!value.has_value()) {
    return nullptr;
  }
  return std::any_cast<UICallbackList>(value);
}

void RunCallbacks(const UICallbackList& list) {
  if (!list) {
    return;
  }
  // A callback may append to the list it runs from (an OnClose from a hide callback); run the
  // entries as they stood when the switch happened.
  const std::vector<UICallback> entries = *list;
  for (const UICallback& callback : entries) {
    if (callback) {
      callback();
    }
  }
}

}  // namespace

UICallbackList MakeCallbackList(std::initializer_list<UICallback> callbacks) {
  return std::make_shared<std::vector<UICallback>>(callbacks);
}

void UIGroup::Describe(engine::TypeBuilder<UIGroup>& type) {
  type.RuntimeField("cg", &UIGroup::cg)
      .RuntimeField("anim", &UIGroup::anim)
      .RuntimeField("show", &UIGroup::show)
      .Operation("Remove", &UIGroup::Remove);
}

void UIGroup::OnCreate() {
  cg = Owner().GetComponent<engine::FadeGroup>();
  cg->SetAlpha(0.0f);
  cg->SetCatchPointer(false);
  anim = Owner().GetComponent<engine::Animator>();
}

void UIGroup::AddOnClose(UICallback callBack) {
  if (!onHide) {
    onHide = std::make_shared<std::vector<UICallback>>();
  }
  onHide->push_back(std::move(callBack));
}

void UIGroup::Show(const engine::Args& args) {
  if (show) {
    return;
  }
  show = true;
  const float delay = DelayOf(args);
  if (args.size() > 1) {
    onShow = CallbacksOf(args[1]);
  }
  StartRoutine(IShow(delay));
}

void UIGroup::Hide(const engine::Args& args) {
  if (!show) {
    return;
  }
  show = false;
  const float delay = DelayOf(args);
  if (args.size() > 1) {
    UICallbackList given = CallbacksOf(args[1]);
    if (onHide) {
      if (!given) {
        throw std::invalid_argument(
            "UIGroup.Hide: empty callback list for a group with hide callbacks");
      }
      onHide->insert(onHide->end(), given->begin(), given->end());
    } else {
      onHide = given;
    }
  }
  StartRoutine(IHide(delay));
}

void UIGroup::Remove() {
  GetWorld().Destroy(Owner());
}

void UIGroup::ApplyVisible(bool visible) {
  // An animated group catches the pointer only once its show has played (IShow), so a quick
  // second tap meant for the window before cannot act on this one while it fades in.
  cg->SetCatchPointer(visible && !anim);
  if (!visible) {
    // A hidden window keeps no hover or press tint for the next time it shows.
    for (engine::Button* button : Owner().GetComponentsInChildren<engine::Button>(true)) {
      button->SetState(false, false);
    }
  }
  if (!anim) {
    cg->SetAlpha(visible ? 1.0f : 0.0f);
    return;
  }
  anim->SetBool("show", visible);
  anim->SetBool("hide", !visible);
}

engine::Routine UIGroup::IShow(double delay) {
  co_await engine::Wait(delay);
  if (!show) {
    co_return;
  }
  ApplyVisible(true);
  RunCallbacks(onShow);
  while (anim && anim->InTransition()) {
    co_await engine::NextFrame();
    if (!show) {
      co_return;
    }
  }
  cg->SetCatchPointer(true);
}

engine::Routine UIGroup::IHide(double delay) {
  co_await engine::Wait(delay);
  if (show) {
    co_return;
  }
  ApplyVisible(false);
  RunCallbacks(onHide);
}
