/*
 * Holds a thread-safe model of the views on a simulated screen: a tree under kContentView, a list
 * of layers shown apart from it, and one toast. Views are created detached and become visible
 * through AddChild or ShowLayer. Changes that are to be seen go through Changed, which raises the
 * version that readers of State compare. One mutex guards all of it, and methods ending in Locked
 * expect the caller to hold it.
 */
#include "sim/ad_screen.h"

#include <algorithm>

namespace sim {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardVideo:
      return "rewardVideo";
    case AdKind::FullScreenVideo:
      return "fullScreenVideo";
    case AdKind::Splash:
      return "splash";
  }
  return "?";
}

AdScreen::AdScreen() {
  nodes_[kContentView] = Node{};
}

// A view without a visual is a plain container: State does not list it, but does list its
// children. No version change is needed, as a new view is not on screen yet.
int AdScreen::NewView(std::optional<AdVisual> visual) {
  std::lock_guard lock(mutex_);
  const int id = ++nextId_;
  nodes_[id].visual = std::move(visual);
  return id;
}

// Takes over the caller's lock and releases it before the callback, which may then call back into
// this class without deadlocking on the mutex. Callers must not touch guarded members afterwards.
void AdScreen::Changed(std::unique_lock<std::mutex>& lock) {
  ++version_;
  std::function<void()> onChange = onChange_;
  lock.unlock();
  if (onChange) {
    onChange();
  }
}

// An empty result means success; otherwise the text says why nothing was changed.
std::string AdScreen::AddChild(int parent, int child, int gravity) {
  std::unique_lock lock(mutex_);
  if (!nodes_.contains(parent) || !nodes_.contains(child) || parent == child) {
    return "unknown view";
  }
  Node& node = nodes_[child];
  if (node.parent != 0 || child == kContentView) {
    return "The specified child already has a parent. You must call removeView() on the "
           "child's parent first.";
  }
  // Walks from the new parent to its root. If 5 is a child of 3, adding 3 under 5 meets 3 on the
  // way and is refused. A cycle would make AttachedLocked and CollectLocked run without end.
  for (int up = parent; up != 0; up = nodes_[up].parent) {
    if (up == child) {
      return "a view cannot be added to its own descendant";
    }
  }
  node.parent = parent;
  node.gravity = gravity;
  nodes_[parent].children.push_back(child);
  const bool visible = AttachedLocked(child);
  if (visible) {
    Changed(lock);
  }
  return {};
}

void AdScreen::RemoveChild(int parent, int child) {
  std::unique_lock lock(mutex_);
  auto found = nodes_.find(child);
  if (found == nodes_.end() || found->second.parent != parent) {
    return;
  }
  // Must be read before the parent link is cut, since a detached view no longer leads to the
  // content view.
  const bool visible = AttachedLocked(child);
  found->second.parent = 0;
  auto& siblings = nodes_[parent].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
  if (visible) {
    Changed(lock);
  }
}

int AdScreen::ChildCount(int parent) const {
  std::lock_guard lock(mutex_);
  const auto found = nodes_.find(parent);
  return found == nodes_.end() ? 0 : static_cast<int>(found->second.children.size());
}

bool AdScreen::AttachedLocked(int view) const {
  for (int up = view; up != 0;) {
    if (up == kContentView) {
      return true;
    }
    const auto found = nodes_.find(up);
    if (found == nodes_.end()) {
      return false;
    }
    up = found->second.parent;
  }
  return false;
}

bool AdScreen::Attached(int view) const {
  std::lock_guard lock(mutex_);
  return AttachedLocked(view);
}

void AdScreen::ShowLayer(int view) {
  std::unique_lock lock(mutex_);
  if (!nodes_.contains(view) || std::find(layers_.begin(), layers_.end(), view) != layers_.end()) {
    return;
  }
  layers_.push_back(view);
  Changed(lock);
}

void AdScreen::HideLayer(int view) {
  std::unique_lock lock(mutex_);
  const auto found = std::find(layers_.begin(), layers_.end(), view);
  if (found == layers_.end()) {
    return;
  }
  layers_.erase(found);
  Changed(lock);
}

// The change function runs with the mutex held, so it must not call back into this object. Edits
// to a hidden view are kept without a notification, and an edit that leaves the visual equal to
// its old copy raises no version.
void AdScreen::Update(int view, const std::function<void(AdVisual&)>& change) {
  std::unique_lock lock(mutex_);
  auto found = nodes_.find(view);
  if (found == nodes_.end() || !found->second.visual) {
    return;
  }
  AdVisual before = *found->second.visual;
  change(*found->second.visual);
  const bool shown =
      AttachedLocked(view) || std::find(layers_.begin(), layers_.end(), view) != layers_.end();
  if (shown && !(before == *found->second.visual)) {
    Changed(lock);
  }
}

void AdScreen::SetControlHandler(int view, std::function<void(AdControl)> handler) {
  std::lock_guard lock(mutex_);
  if (auto found = nodes_.find(view); found != nodes_.end()) {
    found->second.handler = std::move(handler);
  }
}

void AdScreen::Press(int view, AdControl control) {
  // The handler is copied and called after the lock is released, so it can hide its own view or
  // replace itself.
  std::function<void(AdControl)> handler;
  {
    std::lock_guard lock(mutex_);
    if (auto found = nodes_.find(view); found != nodes_.end()) {
      handler = found->second.handler;
    }
  }
  if (handler) {
    handler(control);
  }
}

int64_t AdScreen::ShowToast(std::string text) {
  std::unique_lock lock(mutex_);
  toast_ = text;
  lastToast_ = std::move(text);
  // Read into a local while the lock is held; after Changed another thread may already have shown
  // a newer toast.
  const int64_t token = ++toastToken_;
  Changed(lock);
  return token;
}

void AdScreen::HideToast(int64_t token) {
  std::unique_lock lock(mutex_);
  // A late hide must not remove a newer toast: if the first got token 4 and the second 5,
  // HideToast(4) does nothing.
  if (token != toastToken_ || toast_.empty()) {
    return;
  }
  toast_.clear();
  Changed(lock);
}

std::string AdScreen::LastToast() const {
  std::lock_guard lock(mutex_);
  return lastToast_;
}

// Lists a parent before its children and siblings in the order they were added.
void AdScreen::CollectLocked(int view, std::vector<ShownAdView>& out) const {
  const Node& node = nodes_.at(view);
  if (node.visual) {
    out.push_back({view, *node.visual, node.gravity});
  }
  for (int child : node.children) {
    CollectLocked(child, out);
  }
}

AdScreenState AdScreen::State() const {
  std::lock_guard lock(mutex_);
  AdScreenState state{version_, {}, toast_};
  CollectLocked(kContentView, state.views);
  for (int layer : layers_) {
    CollectLocked(layer, state.views);
  }
  return state;
}

// The callback runs on whichever thread made the change, so it must not assume the main thread.
void AdScreen::SetOnChange(std::function<void()> onChange) {
  std::lock_guard lock(mutex_);
  onChange_ = std::move(onChange);
}

}  // namespace sim
