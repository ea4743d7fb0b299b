/*
 * Builds windows from stored templates, hangs them under one scene object and drives their
 * appearance through UIGroup. The Load overloads narrow down to the one taking a name and a root,
 * which only attaches the window; those with a delay or arguments then call Show and, given
 * arguments, SetData. Closing is a hide whose callback list destroys the window, so it finishes
 * after the delay. Separately, Tick computes the root's scale when the screen size changes and
 * LateTick applies it through the shared static sizes, so Tick has to run first.
 */
#include "game/screens/ui_root.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/reflection.h"
#include "engine/core/resource_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/layout_rect.h"
#include "game/base/lib.h"

float UIRoot::size = 0.0f;
int32_t UIRoot::width = 0;
int32_t UIRoot::height = 0;
int32_t UIRoot::screenWidth = 0;
int32_t UIRoot::screenHeight = 0;
// Filled and read by instance(); OnCreate sets only Instence_ below.
engine::Ref<UIRoot> UIRoot::_instance;
engine::Ref<UIRoot> UIRoot::Instence_;
WindowName UIRoot::ChooseEnsureGameName = WindowName::Win_MainMenu;
std::string UIRoot::resPath;

namespace {

const std::string kStorePrefix = "Store/";

engine::SceneObject& WindowRoot() {
  return UIRoot::instance()->Owner();
}

// Direct children of the window root, copied: closing may destroy them later in the frame.
std::vector<engine::SceneObject*> Windows() {
  return WindowRoot().Children();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

engine::SceneObject& Checked(engine::SceneObject* obj) {
  if (obj == nullptr) {
    throw engine::NullReference("UIRoot: no window given");
  }
  return *obj;
}

// Hiding and closing need a UIGroup on the window object itself, not on a child. A null window and
// a missing group both throw.
UIGroup& RootGroup(engine::SceneObject* obj) {
  UIGroup* group = obj != nullptr ? obj->GetComponent<UIGroup>() : nullptr;
  if (group == nullptr) {
    throw engine::NullReference("UIRoot: window " +
                                (obj != nullptr ? obj->Name() : std::string("null")) +
                                " has no UIGroup at its root");
  }
  return *group;
}

// Moves a fresh clone under `root` at scale one, keeping the layout it was authored with: a
// full-screen window keeps its margins, any other keeps its anchored position.
void AttachWindow(engine::SceneObject& window, engine::SceneObject& root) {
  // The layout is read before SetParent and SetLocalScale, which may change it, and written back
  // afterwards.
  auto* layout = window.GetComponent<engine::LayoutRect>();
  glm::vec3 anchored{0.0f};
  glm::vec2 offsetMin{0.0f};
  glm::vec2 offsetMax{0.0f};
  if (layout != nullptr) {
    anchored = layout->AnchoredPosition3D();
    offsetMin = layout->OffsetMin();
    offsetMax = layout->OffsetMax();
  }
  window.SetParent(&root, true);
  window.SetLocalScale(glm::vec3(1.0f));
  if (layout == nullptr) {
    return;
  }
  // Anchors from (0,0) to (1,1) stretch with the parent, so the margins define the rectangle. They
  // are written after the position reset so that the reset cannot disturb them.
  if (layout->AnchorMin() == glm::vec2(0.0f) && layout->AnchorMax() == glm::vec2(1.0f)) {
    layout->SetAnchoredPosition3D(glm::vec3(0.0f));
    layout->SetOffsetMin(offsetMin);
    layout->SetOffsetMax(offsetMax);
  } else {
    layout->SetAnchoredPosition3D(anchored);
  }
}

}  // namespace

void UIRoot::Describe(engine::TypeBuilder<UIRoot>& type) {
  type.Field("pathStore", &UIRoot::pathStore)
      .Field("clearOnStart", &UIRoot::clearOnStart)
      .Field("minSize", &UIRoot::minSize)
      .Field("maxSize", &UIRoot::maxSize)
      .RuntimeField("rt", &UIRoot::rt)
      .RuntimeField("ClassifyId", &UIRoot::ClassifyId)
      .RuntimeField("ChosseEnsureGameId", &UIRoot::ChosseEnsureGameId);
}

UIRoot* UIRoot::instance() {
  // Searches again whenever the cached reference tests empty, not just on first use.
  if (!_instance) {
    engine::World* world = engine::World::Current();
    if (world != nullptr) {
      _instance = world->FindObjectOfType<UIRoot>();
    }
  }
  return &*_instance;
}

void UIRoot::OnCreate() {
  Instence_ = this;
  Init();
}

void UIRoot::Init() {
  // rt doubles as the done flag: OnCreate and every Load call Init, but once rt is set the
  // children are not cleared again.
  if (rt) {
    return;
  }
  rt = Owner().GetComponent<engine::LayoutRect>();
  if (clearOnStart) {
    Lib::RemoveObjects(&Owner());
  }
}

// --- loading ---------------------------------------------------------------------------------

engine::SceneObject* UIRoot::Load(const std::string& prefName, engine::SceneObject* root) {
  if (root == nullptr) {
    root = &WindowRoot();
  }
  // Must come before the clone is attached: a first Init with clearOnStart removes the root's
  // children and would take the new window with them.
  instance()->Init();
  engine::World& world = root->GetWorld();
  auto tmpl = world.Store().Load<engine::Template>(kStorePrefix + prefName);
  if (!tmpl) {
    engine::Log("Root: Не найден объект для добавления: " + prefName);
    return nullptr;
  }
  engine::SceneObject& window = tmpl->Instantiate(world, nullptr);
  AttachWindow(window, *root);
  window.SetName(prefName);
  return &window;
}

engine::SceneObject* UIRoot::Load(WindowName prefName, engine::SceneObject* root) {
  // Of the overloads taking a WindowName, only this one records the current window; those with
  // arguments or a delay leave it unchanged. It is recorded even when the template is not found.
  ChooseEnsureGameName = prefName;
  return Load(WindowNameText(prefName), root);
}

engine::SceneObject* UIRoot::Load(const std::string& prefName, const engine::Args& args) {
  engine::SceneObject* window = Load(prefName, static_cast<engine::SceneObject*>(nullptr));
  if (window == nullptr) {
    return nullptr;
  }
  // A window that also calls Show from its own OnStart does not start twice, because UIGroup::Show
  // returns once its flag is set.
  Show(window, 0.0f, nullptr);
  SetData(window, args);
  return window;
}

engine::SceneObject* UIRoot::Load(WindowName prefName, const engine::Args& args) {
  return Load(WindowNameText(prefName), args);
}

engine::SceneObject* UIRoot::Load(const std::string& prefName, float delay) {
  engine::SceneObject* window = Load(prefName, static_cast<engine::SceneObject*>(nullptr));
  if (window == nullptr) {
    return nullptr;
  }
  Show(window, delay, nullptr);
  return window;
}

engine::SceneObject* UIRoot::Load(const std::string& prefName, float delay,
                                  const engine::Args& args) {
  engine::SceneObject* window = Load(prefName, delay);
  if (window == nullptr) {
    return nullptr;
  }
  SetData(window, args);
  return window;
}

engine::SceneObject* UIRoot::Load(WindowName prefName, float delay, const engine::Args& args) {
  return Load(WindowNameText(prefName), delay, args);
}

// --- showing and closing ---------------------------------------------------------------------

void UIRoot::Show(engine::SceneObject* obj, float delay, UICallback onShow) {
  UIGroup* rootGroup = Checked(obj).GetComponent<UIGroup>();
  if (rootGroup != nullptr) {
    // A null onShow still becomes a one-entry list, and the group skips empty functions when it
    // runs them. The list replaces the onShow the group had.
    rootGroup->Show({delay, MakeCallbackList({std::move(onShow)})});
  }
  for (UIGroup* group : obj->GetComponentsInChildren<UIGroup>(true)) {
    if (group != rootGroup) {
      // Nested groups get only the delay, so they keep their own onShow lists and the window's
      // callback runs once.
      group->Show({delay});
    }
  }
}

void UIRoot::SetData(engine::SceneObject* obj, const engine::Args& args) {
  engine::SendMessage(Checked(obj), "SetData", std::any(args));
}

void UIRoot::Hide(engine::SceneObject* obj, float delay, UICallback onHide) {
  UIGroup& rootGroup = RootGroup(obj);
  // The list is added to callbacks registered through OnClose. It is passed even for a null
  // onHide, since UIGroup::Hide throws on an empty reference when hide callbacks exist.
  rootGroup.Hide({delay, MakeCallbackList({std::move(onHide)})});
  for (UIGroup* group : obj->GetComponentsInChildren<UIGroup>(false)) {
    if (group != &rootGroup) {
      group->Hide({delay});
    }
  }
}

void UIRoot::Hide(const std::string& objName, float delay, UICallback onHide) {
  for (engine::SceneObject* window : Windows()) {
    if (window->Name() == objName) {
      // Only the first window of that name is hidden. Returning here also keeps the moved-from
      // onHide from being used again.
      Hide(window, delay, std::move(onHide));
      return;
    }
  }
}

void UIRoot::Close(engine::SceneObject* obj, float delay, UICallback onClose) {
  UIGroup& group = RootGroup(obj);
  // The removal runs after the delay, when the group may already be gone, so it holds a Ref and
  // tests it.
  engine::Ref<UIGroup> target(&group);
  UICallback remove = [target] {
    if (target) {
      target->Remove();
    }
  };
  // Callbacks added earlier through OnClose run first, then the removal, then onClose. The group
  // must be showing: UIGroup::Hide ignores a hidden one, and neither callback would be queued.
  group.Hide({delay, MakeCallbackList({std::move(remove), std::move(onClose)})});
}

void UIRoot::OnClose(engine::SceneObject* obj, UICallback onClose) {
  RootGroup(obj).AddOnClose(std::move(onClose));
}

void UIRoot::CloseAll() {
  // Each direct child needs a UIGroup at its root; the first one without it throws and the windows
  // after it stay open.
  for (engine::SceneObject* window : Windows()) {
    Close(window, 0.0f, nullptr);
  }
}

void UIRoot::CloseAllExceptFor(const std::vector<std::string>& objNames) {
  for (engine::SceneObject* window : Windows()) {
    if (!Contains(objNames, window->Name())) {
      Close(window, 0.0f, nullptr);
    }
  }
}

void UIRoot::CloseAllExceptFor(const std::vector<WindowName>& objNames) {
  CloseAllExceptFor(WindowNameTexts(objNames));
}

void UIRoot::Close(const std::vector<std::string>& objNames) {
  for (engine::SceneObject* window : Windows()) {
    if (Contains(objNames, window->Name())) {
      Close(window, 0.0f, nullptr);
    }
  }
}

void UIRoot::Close(const std::vector<WindowName>& objNames) {
  Close(WindowNameTexts(objNames));
}

void UIRoot::Clear() {
  // No UIGroup::Hide is requested here, so no delay applies and OnClose callbacks must not be
  // relied on.
  Lib::RemoveObjects(&WindowRoot());
}

// --- screen scale ----------------------------------------------------------------------------

void UIRoot::Tick() {
  const engine::Screen& screen = GetWorld().Screen();
  // Compares with the size last applied, which LateTick stores. Storing it here would make
  // LateTick return early and leave the new scale unapplied.
  if (screen.Width() == screenWidth && screen.Height() == screenHeight) {
    return;
  }
  size = 1.0f;
  width = screen.Width();
  height = screen.Height();
  // The longer side decides, so turning the screen keeps the scale. With the default limits, 1400
  // by 750 pixels above 10 dpi gives size 1400 / 700 = 2 and a logical 700 by 375; a longer side
  // from 625 to 700 keeps size 1.
  const float longer = static_cast<float>(std::max(screen.Width(), screen.Height()));
  if (minSize > longer) {
    size = longer / maxSize;
  } else if (maxSize < longer && screen.Dpi() > 10.0f) {
    size = longer / maxSize;
  } else {
    return;
  }
  width = static_cast<int32_t>(static_cast<float>(screen.Width()) / size);
  height = static_cast<int32_t>(static_cast<float>(screen.Height()) / size);
}

void UIRoot::LateTick() {
  const engine::Screen& screen = GetWorld().Screen();
  if (screen.Width() == screenWidth && screen.Height() == screenHeight) {
    return;
  }
  screenWidth = screen.Width();
  screenHeight = screen.Height();
  // Logical sides are made even by dropping one unit: 375 becomes 374, 700 stays.
  if (width % 2 != 0) {
    width -= 1;
  }
  if (height % 2 != 0) {
    height -= 1;
  }
  rt->SetSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  Owner().SetLocalScale(glm::vec3(size, size, 1.0f));
}
