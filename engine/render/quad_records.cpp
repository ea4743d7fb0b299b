/*
 * Keeps, for each camera, what was worked out for its quads, so that an unchanged quad need not be
 * computed again in the next frame. BeginCamera picks the camera's slot and must come before Of,
 * which returns the stored record or rebuilds it when the renderer, owner, world stamp, part or
 * material look differs. FrameDone ends the frame and drops cameras that were not begun in it.
 */
#include "engine/render/quad_records.h"

#include "engine/core/scene_object.h"
#include "engine/render/frame_damage.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// False when the unit quad lies wholly outside the view (clip space beyond ±1 on one side).
bool InView(const glm::mat4& worldToClip, const glm::mat4& quadToWorld) {
  const glm::mat4 toClip = worldToClip * quadToWorld;
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                 glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
    // Takes x and y without dividing by w, so it counts on a projection that leaves w at 1.
    const glm::vec2 p = glm::vec2(toClip * glm::vec4(corner, 0, 1));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Tests the box around the four corners, so a rotated quad just past a corner of the view can
  // still count as in view.
  return high.x >= -1 && low.x <= 1 && high.y >= -1 && low.y <= 1;
}

// Comparing addresses would not do: a new material can get the address of a freed one.
bool SameOwner(const std::weak_ptr<const Material>& kept,
               const std::shared_ptr<Material>& current) {
  // One control block: the same material, which cannot have been freed while this refers to it.
  return !kept.owner_before(current) && !current.owner_before(kept) && !kept.expired();
}

}  // namespace

uint64_t LookVersion(const Material& material) {
  uint64_t version = material.Version();
  for (const Texture* texture : material.Look().textures) {
    version += texture->Version();
  }
  return version;
}

void QuadRecords::BeginCamera(const Camera& camera, size_t count) {
  current_ = nullptr;
  for (Slot& slot : slots_) {
    if (slot.camera.id == camera.id) {
      current_ = &slot;
      break;
    }
  }
  if (current_ == nullptr) {
    current_ = &slots_.emplace_back();
    current_->camera.id = camera.id;
  }
  Slot& slot = *current_;
  if (slot.camera.view != camera.view || slot.camera.viewProjection != camera.viewProjection ||
      slot.camera.toScreen != camera.toScreen || slot.camera.screenSize != camera.screenSize) {
    slot.kept.clear();  // every record depends on them
    slot.camera = camera;
  }
  // Records keep their index when the count changes; if another quad has moved to an index, Of
  // notices that the renderer differs.
  slot.kept.resize(count);
  slot.drew = true;
}

const QuadRecord& QuadRecords::Of(size_t index, const QuadRenderer& renderer) {
  const Camera& camera = current_->camera;
  Kept& kept = current_->kept.at(index);
  const SceneObject& owner = renderer.Owner();
  const uint64_t stamp = owner.WorldStamp();
  const Material& material = *renderer.material;
  const uint64_t lookVersion = LookVersion(material);
  if (kept.renderer == &renderer && kept.owner == &owner && kept.ownerStamp == stamp &&
      kept.part == renderer.drawnPart && SameOwner(kept.material, renderer.material) &&
      kept.record.lookVersion == lookVersion) {
    return kept.record;
  }
  const glm::mat4 world = owner.WorldMatrix();
  QuadRecord& record = kept.record;
  record.inView = InView(camera.viewProjection, world);
  // world[3] is the quad's centre, so a tilted quad has one depth for all of it.
  record.depth = (camera.view * world[3]).z;
  const WorldQuad quad{&material, world, renderer.drawnPart};
  record.vertices = Batcher::VerticesOf(quad);
  record.state = Batcher::StateOf(quad);
  record.lookVersion = lookVersion;
  record.bounds = camera.toScreen ? QuadBounds(record.vertices, camera.viewProjection,
                                               camera.screenSize, nullptr)
                                  : PixelRect{};
  kept.renderer = &renderer;
  kept.owner = &owner;
  kept.ownerStamp = stamp;
  kept.part = renderer.drawnPart;
  kept.material = renderer.material;
  return record;
}

void QuadRecords::FrameDone() {
  std::erase_if(slots_, [](const Slot& slot) { return !slot.drew; });
  for (Slot& slot : slots_) {
    slot.drew = false;
  }
  // Erasing can move or remove the slot this points to, so Of needs a new BeginCamera first.
  current_ = nullptr;
}

}  // namespace engine
