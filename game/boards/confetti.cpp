/*
 * Throws a fixed number of coloured flakes up from a picture's bottom edge and animates them until
 * their time is up. StartCelebration places the object over the board's finished picture and calls
 * Burst, which creates the flakes as child objects and derives the gravity from the picture's
 * height. Tick then moves, turns and fades them by the frame time, and at the end destroys the
 * owner.
 */
#include "game/boards/confetti.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/reflection.h"
#include "engine/core/resource_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/board_base.h"
#include "game/boards/required.h"

namespace {

// Bright party colours that stand out on any picture.
constexpr std::array<glm::vec3, 6> kColours{{{0.98f, 0.33f, 0.38f},
                                             {1.0f, 0.78f, 0.2f},
                                             {0.3f, 0.8f, 0.45f},
                                             {0.28f, 0.6f, 0.98f},
                                             {0.75f, 0.45f, 0.95f},
                                             {1.0f, 0.55f, 0.2f}}};
// The fade takes the last half second, from age 1.7 to 2.2.
constexpr float kFadeTime = 0.5f;
// In front of the whole picture shown at the end (pictOver lies at z -1000).
constexpr float kDepth = -1010.0f;

}  // namespace

void Confetti::Describe(engine::TypeBuilder<Confetti>&) {}

void Confetti::Burst(glm::vec2 size) {
  engine::World& world = GetWorld();
  const auto loaded = world.Store().Load<engine::Material>("Materials/UnlitColor");
  const engine::Material& base = Required(loaded.get(), "the confetti material");
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float flake = std::max(size.x, size.y) * 0.028f;
  // Thrown so that the flakes top out near the picture's top edge after about 0.7 s.
  const float rise = 0.7f;
  // From height = gravity * time² / 2: a picture 490 units high gives 980 / 0.49 = 2000 units per
  // second squared.
  gravity_ = 2.0f * size.y / (rise * rise);
  for (int i = 0; i < kFlakes; ++i) {
    engine::SceneObject& object = world.CreateObject("Flake", &Owner());
    const float x = (unit(random_) - 0.5f) * size.x;
    // Flakes start along the bottom edge, each 0.1 nearer the viewer than the one before, so no
    // two share a depth.
    object.SetLocalPosition({x, -0.5f * size.y, kDepth - static_cast<float>(i) * 0.1f});
    object.SetLocalScale({flake * (0.7f + 0.6f * unit(random_)), flake * 0.55f, 1.0f});
    auto material = base.Copy();
    material->SetTransparent(true);
    const glm::vec3 colour = kColours[static_cast<std::size_t>(i) % kColours.size()];
    material->SetColor(engine::Material::kColor, glm::vec4(colour, 1.0f));
    object.AddComponent<engine::QuadRenderer>().SetMaterial(material);
    // The full speed gravity_ * rise would just reach the top edge. Height goes with the square of
    // the factor, so 0.75 to 1.15 tops out at about 0.56 to 1.32 of the picture's height.
    const float up = gravity_ * rise * (0.75f + 0.4f * unit(random_));
    const glm::vec3 velocity{(unit(random_) - 0.5f) * size.x * 0.9f, up, 0.0f};
    // Spin is up to 7 radians per second either way, and the starting angle lies anywhere in a
    // full turn.
    flakes_.push_back({&object, std::move(material), velocity, (unit(random_) - 0.5f) * 14.0f,
                       unit(random_) * 6.28f});
  }
}

void Confetti::Tick() {
  const float dt = GetWorld().DeltaTime();
  age_ += dt;
  if (age_ >= kLifetime) {
    // The flakes hold plain pointers to objects under this one, so the list is emptied before the
    // owner is destroyed, and nothing may touch them after that.
    flakes_.clear();
    GetWorld().Destroy(&Owner());
    return;
  }
  // Stays at 1 until the fade begins; at age 1.95 it is 0.25 / 0.5 = 0.5.
  const float alpha = std::clamp((kLifetime - age_) / kFadeTime, 0.0f, 1.0f);
  for (Flake& flake : flakes_) {
    // Paper falls slowly once it turns over: the drag caps the downward speed.
    flake.velocity.y = std::max(flake.velocity.y - gravity_ * dt, -0.25f * gravity_);
    // Raising to the power dt makes the slowing independent of the frame rate: after one second
    // 40% of the sideways speed is left, however many frames it took.
    flake.velocity.x *= std::pow(0.4f, dt);
    flake.angle += flake.spin * dt;
    glm::vec3 p = flake.object->LocalPosition() + flake.velocity * dt;
    flake.object->SetLocalPosition(p);
    // A flutter: the flake turns about its long axis and spins in the plane.
    flake.object->SetLocalRotation(glm::angleAxis(flake.angle, glm::vec3(0, 0, 1)) *
                                   glm::angleAxis(flake.angle * 1.7f, glm::vec3(1, 0, 0)));
    glm::vec4 colour = flake.material->Color();
    colour.a = alpha;
    flake.material->SetColor(engine::Material::kColor, colour);
  }
}

void StartCelebration(BoardBase& board) {
  engine::World& world = board.GetWorld();
  engine::SceneObject& object = world.CreateObject("Celebration", &board.Owner());
  const glm::vec3 at = board.pictOver->LocalPosition();
  // The flakes' own z already places them in front of pictOver, so its depth must not be added a
  // second time.
  object.SetLocalPosition({at.x, at.y, 0.0f});
  object.AddComponent<Confetti>().Burst(glm::vec2(board.pictOver->LocalScale()));
}
