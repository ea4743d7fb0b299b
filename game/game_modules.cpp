/*
 * Fills a world with what the game needs before templates are loaded: component types in its
 * registry, asset loaders in its store, a mixer, and the statics in its inspector.
 */
#include "game/game_modules.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_module.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/game_components.h"
#include "game/game_statics.h"

void RegisterGameModules(engine::World& world) {
  engine::ComponentRegistry& registry = world.Registry();
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  RegisterGameComponents(registry);

  engine::ResourceStore& store = world.Store();
  engine::RegisterRenderLoaders(store);
  engine::RegisterUiLoaders(store);
  engine::RegisterAudioLoaders(store);
  // Silent until the platform brings a device; the sound switch needs a mixer either way.
  if (world.Audio() == nullptr) {
    // Only fills a gap: a mixer that was set before this call is kept.
    world.SetAudio(std::make_shared<engine::NullMixer>());
  }

  RegisterGameStatics(world.Inspector());
}
