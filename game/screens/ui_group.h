#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class FadeGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

// Show and hide callbacks. A list is passed by shared reference inside argument arrays, so an
// empty reference (nullptr) is distinct from an empty list.
using UICallback = std::function<void()>;
using UICallbackList = std::shared_ptr<std::vector<UICallback>>;

UICallbackList MakeCallbackList(std::initializer_list<UICallback> callbacks);

// Makes a window (or a panel in it) appear and disappear after a delay, through its fade group
// or, when there is one, its animator's "show" and "hide" parameters. An animated group takes
// the pointer only once its show animation has finished.
class UIGroup : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIGroup>& type);

  void OnCreate() override;

  void AddOnClose(UICallback callBack);
  // args: [delay (float seconds), callback list]; both optional.
  void Show(const engine::Args& args);
  void Hide(const engine::Args& args);
  void Remove();

  engine::Ref<engine::FadeGroup> cg;
  engine::Ref<engine::Animator> anim;
  UICallbackList onShow;
  UICallbackList onHide;
  bool show = false;

 private:
  engine::Routine IShow(double delay);
  engine::Routine IHide(double delay);
  void ApplyVisible(bool visible);
};
