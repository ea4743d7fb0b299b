#include "game/boards/piece_shape.h"

#include <cstddef>

#include "tools/mask_gen/joint_shape.h"

namespace boards {
namespace {

// One side's mask looked at in its own frame (the top side's); a socket samples the mask
// where the neighbour's tab was sampled, so tab and socket add up to one.
float SideCoverage(const DC_CellDraw& shape, std::size_t entry, glm::vec2 p) {
  const int joint = entry < shape.joints.size() ? shape.joints[entry] : 0;
  const bool inverted = entry < shape.invs.size() && shape.invs[entry];
  if (inverted) {
    return 1.0f - maskgen::JointCoverage(joint, {1.0f - p.x, 1.5f - p.y});
  }
  return maskgen::JointCoverage(joint, p);
}

}  // namespace

float PieceCoverage(const DC_CellDraw& shape, glm::vec2 q) {
  return SideCoverage(shape, 0, q) * SideCoverage(shape, 1, {1.0f - q.y, q.x}) *
         SideCoverage(shape, 2, {1.0f - q.x, 1.0f - q.y}) *
         SideCoverage(shape, 3, {q.y, 1.0f - q.x});
}

}  // namespace boards
