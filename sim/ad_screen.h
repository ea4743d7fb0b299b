#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// What an ad view looks like; the overlay draws it from this alone.
enum class AdKind { Banner, Interstitial, RewardVideo, FullScreenVideo, Splash };
const char* AdKindName(AdKind kind);

struct AdVisual {
  AdKind kind = AdKind::Banner;
  std::string creative;   // store path of the advert's picture ("UI/ad_banner")
  std::string action;     // call-to-action label ("Play now"); empty: none
  std::string countdown;  // "Reward in 4 s", "Skip 3"; empty: none
  bool closable = false;  // the close (or skip) control is shown
  float progress = -1;    // video progress 0..1; < 0: no progress bar
  bool operator==(const AdVisual&) const = default;
};

// The controls the player can press on an ad view.
enum class AdControl { Close, Action };

// A view on screen, in drawing order.
struct ShownAdView {
  int id = 0;
  AdVisual visual;
  int gravity = 0;  // Android gravity bits in its parent (banners: where on the screen)
  bool operator==(const ShownAdView&) const = default;
};

struct AdScreenState {
  int64_t version = 0;  // changes whenever anything below changes
  std::vector<ShownAdView> views;
  std::string toast;  // empty: none
};

// The simulated Android screen: a tree of views under the activity's content view, the SDK's
// full-screen layers above it, and a toast. Written by the Android UI thread and the SDK
// thread, read by the main thread's overlay; every member is thread-safe.
class AdScreen {
 public:
  static constexpr int kContentView = 1;

  AdScreen();

  // A new view, detached; without a visual it is a plain container (a FrameLayout).
  int NewView(std::optional<AdVisual> visual = std::nullopt);
  // Android's rules: a child with a parent is refused (the error text is returned, empty on
  // success). Removing a view that is not a child does nothing.
  std::string AddChild(int parent, int child, int gravity);
  void RemoveChild(int parent, int child);
  int ChildCount(int parent) const;
  // True when the view hangs (through its parents) under the content view.
  bool Attached(int view) const;

  // Full-screen windows above the content (interstitials, videos).
  void ShowLayer(int view);
  void HideLayer(int view);

  void Update(int view, const std::function<void(AdVisual&)>& change);

  // The player pressed a control of a view (main thread); the handler hands the press on to
  // the view's owner thread.
  void SetControlHandler(int view, std::function<void(AdControl)> handler);
  void Press(int view, AdControl control);

  // Shows a toast, replacing any; HideToast(token) removes it only if it is still that one.
  int64_t ShowToast(std::string text);
  void HideToast(int64_t token);
  std::string LastToast() const;

  AdScreenState State() const;

  // Called (on the changing thread, without the screen's lock) after every visible change.
  void SetOnChange(std::function<void()> onChange);

 private:
  struct Node {
    int parent = 0;
    std::vector<int> children;
    std::optional<AdVisual> visual;
    int gravity = 0;
    std::function<void(AdControl)> handler;
  };
  bool AttachedLocked(int view) const;
  void CollectLocked(int view, std::vector<ShownAdView>& out) const;
  void Changed(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::map<int, Node> nodes_;
  std::vector<int> layers_;
  int nextId_ = kContentView;
  int64_t version_ = 0;
  std::string toast_;
  std::string lastToast_;
  int64_t toastToken_ = 0;
  std::function<void()> onChange_;
};

}  // namespace sim
