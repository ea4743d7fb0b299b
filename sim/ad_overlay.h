#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "sim/ad_screen.h"

namespace engine {
template <class T>
class TypeBuilder;
class SceneObject;
class Text;
class LayoutRect;
class World;
}  // namespace engine

namespace sim {

// Draws the simulated Android screen's ad views and toast above the game: a canvas that sorts
// above every other, whose full-screen ads catch the pointer everywhere and whose banner
// catches it over itself. Main thread only; it reads the AdScreen each frame.
class AdOverlay : public engine::Component {
 public:
  static constexpr int kSortOrder = 32000;
  static void Describe(engine::TypeBuilder<AdOverlay>& type);

  // The overlay's root object (a Canvas and this component), kept across scene loads.
  static AdOverlay& Create(engine::World& world, std::shared_ptr<AdScreen> screen);

  void Tick() override;
  // Button bindings: "<view id>:close" or "<view id>:action".
  void Press(std::string control);
  // Brings the objects in line with the screen now (Tick does it every frame).
  void Sync();

  int ViewsUp() const { return static_cast<int>(views_.size()); }

 private:
  struct Built {
    ShownAdView shown;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* creative = nullptr;
    engine::Text* countdown = nullptr;
    engine::SceneObject* countdownBox = nullptr;
    engine::SceneObject* close = nullptr;
    engine::LayoutRect* progress = nullptr;
  };
  Built Build(const ShownAdView& view);
  void Refresh(Built& built, const ShownAdView& view);
  void ShowToast(const std::string& text);
  float Dp() const;

  std::shared_ptr<AdScreen> screen_;
  int64_t version_ = -1;
  std::map<int, Built> views_;
  engine::SceneObject* content_ = nullptr;
  engine::SceneObject* layers_ = nullptr;
  engine::SceneObject* toast_ = nullptr;
  std::string toastText_;
};

}  // namespace sim
