/*
 * Mirrors the state of an AdScreen as scene objects and sends presses back to it. Each Tick calls
 * Sync, which takes a snapshot and stops there unless its version has changed. Otherwise views
 * that still match are updated by Refresh, new ones are made by Build, and leftovers are
 * destroyed. The views_ map ties a view id to the raw pointers of its objects, so an entry must
 * leave the map when its root is destroyed. Presses travel as text through Press to
 * AdScreen::Press.
 */
#include "sim/ad_overlay.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text.h"
#include "sim/overlay_elements.h"

namespace sim {
namespace {

using engine::SceneObject;
using engine::TextAlignment;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBadge{0.98f, 0.78f, 0.18f, 1};
constexpr glm::vec4 kBadgeText{0.15f, 0.12f, 0.05f, 1};
constexpr glm::vec4 kShade{0.03f, 0.04f, 0.07f, 1.0f};  // opaque: the ad hides the game
constexpr glm::vec4 kPill{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kAction{0.16f, 0.72f, 0.38f, 1};

bool FullScreen(AdKind kind) {
  return kind != AdKind::Banner;
}

// Android gravity bits as anchor fractions (y up).
glm::vec2 GravityAnchor(int gravity) {
  // Starts at the top left, which is what stays when neither group of bits matches. The low bits
  // choose x and the 0x70 bits choose y: 0x51 has 1 and 0x50, giving {0.5, 0}, the bottom centre.
  glm::vec2 where{0.0f, 1.0f};
  switch (gravity & 0x07) {
    case 1:
      where.x = 0.5f;
      break;
    case 5:
      where.x = 1.0f;
      break;
    default:
      break;
  }
  switch (gravity & 0x70) {
    case 0x10:
      where.y = 0.5f;
      break;
    case 0x50:
      where.y = 0.0f;
      break;
    default:
      break;
  }
  if (gravity == 17) {
    where = {0.5f, 0.5f};
  }
  return where;
}

std::string PressArgument(int id, const char* what) {
  return std::to_string(id) + ":" + what;
}

}  // namespace

void AdOverlay::Describe(engine::TypeBuilder<AdOverlay>& type) {
  type.Operation("Press", &AdOverlay::Press)
      .DumpExtra([](const AdOverlay& self, nlohmann::json& entry) {
        // The dump reads the snapshots stored in views_, so it shows what the overlay last synced,
        // not what the screen may hold by now.
        nlohmann::json views = nlohmann::json::array();
        for (const auto& [id, built] : self.views_) {
          views.push_back({{"id", id},
                           {"kind", AdKindName(built.shown.visual.kind)},
                           {"countdown", built.shown.visual.countdown},
                           {"closable", built.shown.visual.closable}});
        }
        entry["views"] = std::move(views);
        entry["toast"] = self.toastText_;
      });
}

AdOverlay& AdOverlay::Create(engine::World& world, std::shared_ptr<AdScreen> screen) {
  SceneObject& root = world.CreateObject("AdOverlay");
  world.DontDestroyOnLoad(root);
  root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  auto& overlay = root.AddComponent<AdOverlay>();
  overlay.screen_ = std::move(screen);
  // Both parents must exist before the Sync below, because Build hangs its objects under them and
  // the screen may already have views.
  overlay.content_ = &Element(world, "Content", root, Fill());
  overlay.layers_ = &Element(world, "Layers", root, Fill());
  overlay.Sync();
  return overlay;
}

// Pixels per dp, with 160 dpi as the base: at 320 dpi the factor is 2, so the 320 x 50 dp banner
// is 640 x 100 pixels. A screen that reports no density gets a factor of 1.
float AdOverlay::Dp() const {
  const float dpi = GetWorld().Screen().Dpi();
  return dpi > 0 ? dpi / 160.0f : 1.0f;
}

void AdOverlay::Tick() {
  Sync();
}

void AdOverlay::Press(std::string control) {
  const std::size_t colon = control.find(':');
  if (colon == std::string::npos || !screen_) {
    engine::LogError("Ad overlay: bad control '" + control + "'");
    return;
  }
  // "7:close" splits into id 7 and Close. Any word other than "close" counts as Action, so the
  // texts made by PressArgument and this test must change together.
  const int id = std::atoi(control.substr(0, colon).c_str());
  const std::string what = control.substr(colon + 1);
  screen_->Press(id, what == "close" ? AdControl::Close : AdControl::Action);
}

void AdOverlay::Sync() {
  if (!screen_) {
    return;
  }
  // A copy taken under the screen's lock, so the objects below are built without holding it and
  // other threads can go on changing the screen.
  const AdScreenState state = screen_->State();
  if (state.version == version_) {
    return;
  }
  version_ = state.version;
  std::map<int, Built> next;
  for (const ShownAdView& view : state.views) {
    // Objects are reused only if id, kind, creative and gravity all match, since Refresh does not
    // redo the picture or the placement. A changed countdown therefore keeps the objects, while a
    // changed creative builds new ones under the same id.
    auto found = views_.find(view.id);
    if (found != views_.end() && found->second.shown.visual.kind == view.visual.kind &&
        found->second.shown.visual.creative == view.visual.creative &&
        found->second.shown.gravity == view.gravity) {
      Refresh(found->second, view);
      next.emplace(view.id, found->second);
      // Taking reused entries out leaves in views_ just the views that are gone or were rebuilt,
      // which is what the loop below destroys. Without this the reused objects would be destroyed
      // too.
      views_.erase(found);
    } else {
      next.emplace(view.id, Build(view));
    }
  }
  for (auto& [id, gone] : views_) {
    GetWorld().Destroy(gone.root);
  }
  views_ = std::move(next);
  ShowToast(state.toast);
  GetWorld().MarkChanged();
}

AdOverlay::Built AdOverlay::Build(const ShownAdView& view) {
  engine::World& world = GetWorld();
  const float dp = Dp();
  const AdVisual& visual = view.visual;
  Built built;
  built.shown = view;
  SceneObject& self = Owner();
  // Banners get a small box placed by gravity. The other kinds fill their parent, and their
  // backdrop covers the game.
  if (!FullScreen(visual.kind)) {
    const glm::vec2 where = GravityAnchor(view.gravity);
    SceneObject& root = Element(world, "Banner", *content_, At(where, glm::vec2(320, 50) * dp));
    built.root = &root;
    Rounded(root, glm::vec4(0.08f, 0.09f, 0.13f, 1), 2 * dp, true);
    SceneObject& art = Element(world, "Creative", root, Fill());
    PictureImage(art, visual.creative, false, true);
    PressBinding(art, self, PressArgument(view.id, "action"));
    built.creative = &art;
    SceneObject& badge =
        Element(world, "AdBadge", root, At({0, 1}, glm::vec2(20, 13) * dp, glm::vec2(2, -2) * dp));
    Rounded(badge, kBadge, 3 * dp, false);
    Label(Element(world, "Text", badge, Fill()), "Ad", 9 * dp, kBadgeText,
          TextAlignment::MiddleCenter, true);
    SceneObject& close =
        Element(world, "Close", root, At({1, 1}, glm::vec2(18, 18) * dp, glm::vec2(-2, -2) * dp));
    Rounded(close, glm::vec4(0, 0, 0, 0.6f), 9 * dp, true);
    PictureImage(Element(world, "Icon", close, Fill(4 * dp)), "UI/icon_close", true, false);
    PressBinding(close, self, PressArgument(view.id, "close"));
    built.close = &close;
  } else {
    const bool splash = visual.kind == AdKind::Splash;
    // A splash goes under content_ like a banner, while the other full-screen kinds go under
    // layers_.
    SceneObject& root =
        Element(world, AdKindName(visual.kind), splash ? *content_ : *layers_, Fill());
    built.root = &root;
    Rounded(root, splash ? glm::vec4(0.98f, 0.96f, 0.92f, 1) : kShade, 0, true);
    SceneObject& art = Element(world, "Creative", root, Fill(28 * dp));
    PictureImage(art, visual.creative, true, true);
    PressBinding(art, self, PressArgument(view.id, "action"));
    built.creative = &art;
    SceneObject& badge =
        Element(world, "AdBadge", root, At({0, 1}, glm::vec2(30, 18) * dp, glm::vec2(8, -6) * dp));
    Rounded(badge, kBadge, 4 * dp, false);
    Label(Element(world, "Text", badge, Fill()), "Ad", 12 * dp, kBadgeText,
          TextAlignment::MiddleCenter, true);
    SceneObject& pill = Element(world, "Countdown", root,
                                At({1, 1}, glm::vec2(130, 24) * dp, glm::vec2(-46, -4) * dp));
    Rounded(pill, kPill, 12 * dp, false);
    built.countdown = &Label(Element(world, "Text", pill, Fill()), visual.countdown, 13 * dp,
                             kWhite, TextAlignment::MiddleCenter);
    built.countdownBox = &pill;
    SceneObject& close =
        Element(world, "Close", root, At({1, 1}, glm::vec2(32, 32) * dp, glm::vec2(-8, -4) * dp));
    Rounded(close, glm::vec4(0, 0, 0, 0.7f), 16 * dp, true);
    PictureImage(Element(world, "Icon", close, Fill(8 * dp)), "UI/icon_close", true, false);
    PressBinding(close, self, PressArgument(view.id, "close"));
    built.close = &close;
    // The button is made only for a view that has an action text when it is built. It sends the
    // same "action" press as the creative.
    if (!visual.action.empty()) {
      SceneObject& action = Element(world, "Action", root,
                                    At({0.5f, 0}, glm::vec2(170, 40) * dp, glm::vec2(0, 14) * dp));
      Rounded(action, kAction, 20 * dp, true);
      Label(Element(world, "Text", action, Fill()), visual.action, 16 * dp, kWhite,
            TextAlignment::MiddleCenter, true);
      PressBinding(action, self, PressArgument(view.id, "action"));
    }
    // A negative progress means the view has no bar, and built.progress then stays null, which
    // Refresh checks. The fill starts with no width and grows through its right anchor.
    if (visual.progress >= 0) {
      SceneObject& track =
          Element(world, "Progress", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 4 * dp}});
      Rounded(track, glm::vec4(1, 1, 1, 0.2f), 0, false);
      SceneObject& fill =
          Element(world, "Fill", track, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
      Rounded(fill, kBadge, 0, false);
      built.progress = fill.GetComponent<engine::LayoutRect>();
    }
  }
  // Sets the parts that vary over time, such as whether the close button shows, so a new view and
  // an updated one go through the same code.
  Refresh(built, view);
  return built;
}

// Each pointer is tested because a banner has no countdown or progress bar. Storing the view first
// keeps the comparison in Sync and the dump up to date.
void AdOverlay::Refresh(Built& built, const ShownAdView& view) {
  built.shown = view;
  const AdVisual& visual = view.visual;
  if (built.close) {
    built.close->SetActive(visual.closable);
  }
  if (built.countdown) {
    built.countdown->SetText(visual.countdown);
    // The box is hidden along with an empty text, or a bare pill would stay on screen.
    built.countdownBox->SetActive(!visual.countdown.empty());
  }
  if (built.progress) {
    // The anchor is a fraction of the track, so 0.25 fills a quarter of it at any screen width.
    // The clamp keeps values above 1 from running past the track.
    built.progress->SetAnchorMax({std::clamp(visual.progress, 0.0f, 1.0f), 1.0f});
  }
  // The scale grows linearly with progress: 1.0 at the start, 1.03 at half and 1.06 at the end.
  // Views without progress keep their scale.
  if (built.creative && visual.progress >= 0) {
    // A slow push-in makes the still advert read as footage.
    const float zoom = 1.0f + 0.06f * std::clamp(visual.progress, 0.0f, 1.0f);
    built.creative->SetLocalScale(glm::vec3(zoom, zoom, 1.0f));
  }
}

void AdOverlay::ShowToast(const std::string& text) {
  // Sync calls this on each version change, so an unchanged text must not rebuild the toast.
  if (text == toastText_) {
    return;
  }
  toastText_ = text;
  if (toast_) {
    GetWorld().Destroy(toast_);
    // Cleared at once, because an empty text returns below and the next call would otherwise
    // destroy the same object again.
    toast_ = nullptr;
  }
  if (text.empty()) {
    return;
  }
  const float dp = Dp();
  // About 7.5 dp a Latin letter at 14 dp; a letter of three UTF-8 bytes or more (Chinese) is
  // about twice as wide.
  float letters = 0;
  // Steps by whole UTF-8 characters, whose length is read from the first byte. Each pass advances
  // by at least one byte, so the loop ends even on malformed text.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    letters += bytes >= 3 ? 1.9f : 1.0f;
    i += bytes;
  }
  // Five Latin letters give 5 * 7.5 + 40 = 77.5 dp, or 155 pixels at a factor of 2. Long texts
  // stop at 85% of the screen width, which is 918 pixels of 1080.
  const float width = std::min(static_cast<float>(GetWorld().Screen().Width()) * 0.85f,
                               (letters * 7.5f + 40.0f) * dp);
  toast_ = &Element(GetWorld(), "Toast", Owner(),
                    At({0.5f, 0}, glm::vec2(width, 40 * dp), glm::vec2(0, 64 * dp)));
  Rounded(*toast_, glm::vec4(0.12f, 0.12f, 0.14f, 0.9f), 20 * dp, false);
  Label(Element(GetWorld(), "Text", *toast_, Fill(8 * dp)), text, 14 * dp, kWhite,
        TextAlignment::MiddleCenter);
}

}  // namespace sim
