#pragma once

#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/screens/ui_group.h"
#include "game/screens/window_name.h"

namespace engine {
class LayoutRect;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// The window root: every window is a direct child of its scene object. Loads windows from
// "Store/<name>", shows, hides and closes them, keeps the root scaled to the screen and holds
// the navigation state the menus and the back key share.
class UIRoot : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIRoot>& type);

  // Logical-to-pixel scale of the root, its logical size, and the screen size last applied.
  static float size;
  static int32_t width;
  static int32_t height;
  static int32_t screenWidth;
  static int32_t screenHeight;
  static engine::Ref<UIRoot> _instance;
  static engine::Ref<UIRoot> Instence_;
  // The window the back key treats as current.
  static WindowName ChooseEnsureGameName;
  static std::string resPath;

  // The window root of the running scene (searched once, then cached).
  static UIRoot* instance();

  void OnCreate() override;
  void Tick() override;
  void LateTick() override;
  void Init();

  static engine::SceneObject* Load(const std::string& prefName, engine::SceneObject* root);
  static engine::SceneObject* Load(WindowName prefName, engine::SceneObject* root);
  static engine::SceneObject* Load(const std::string& prefName, const engine::Args& args);
  static engine::SceneObject* Load(WindowName prefName, const engine::Args& args);
  static engine::SceneObject* Load(const std::string& prefName, float delay);
  static engine::SceneObject* Load(const std::string& prefName, float delay,
                                   const engine::Args& args);
  static engine::SceneObject* Load(WindowName prefName, float delay, const engine::Args& args);

  static void Show(engine::SceneObject* obj, float delay, UICallback onShow);
  static void SetData(engine::SceneObject* obj, const engine::Args& args);
  static void Hide(engine::SceneObject* obj, float delay, UICallback onHide);
  static void Hide(const std::string& objName, float delay, UICallback onHide);
  static void Close(engine::SceneObject* obj, float delay, UICallback onClose);
  static void OnClose(engine::SceneObject* obj, UICallback onClose);
  static void CloseAll();
  static void CloseAllExceptFor(const std::vector<std::string>& objNames);
  static void CloseAllExceptFor(const std::vector<WindowName>& objNames);
  static void Close(const std::vector<std::string>& objNames);
  static void Close(const std::vector<WindowName>& objNames);
  static void Clear();

  std::string pathStore;
  bool clearOnStart = false;
  float minSize = 625.0f;
  float maxSize = 700.0f;
  engine::Ref<engine::LayoutRect> rt;
  int32_t ClassifyId = 0;
  int32_t ChosseEnsureGameId = 0;
};
