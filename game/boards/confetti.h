#pragma once

#include <memory>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Material;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class BoardBase;

// A burst of paper confetti over the finished picture: flakes thrown up from below the picture
// flutter down, fade and are gone after kLifetime; then the object removes itself.
class Confetti : public engine::Component {
 public:
  static constexpr float kLifetime = 2.2f;
  static constexpr int kFlakes = 90;

  static void Describe(engine::TypeBuilder<Confetti>& type);

  // Sets the flakes off over a picture of `size` (board units) centred on the object.
  void Burst(glm::vec2 size);
  void Tick() override;
  float Age() const { return age_; }

 private:
  struct Flake {
    engine::SceneObject* object;
    std::shared_ptr<engine::Material> material;
    glm::vec3 velocity;
    float spin;
    float angle;
  };
  std::vector<Flake> flakes_;
  float age_ = 0;
  float gravity_ = 0;
  // Its own generator: the celebration must not shift the game's shared random sequence.
  std::minstd_rand random_{20261224u};
};

// Celebrates the finished picture of `board` (over pictOver).
void StartCelebration(BoardBase& board);
