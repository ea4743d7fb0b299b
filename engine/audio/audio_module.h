#pragma once

#include <memory>
#include <string_view>

namespace engine {

class ResourceStore;
class Sound;
class World;

// The .wav loader for Sound ("Sounds/tap" -> Sounds/tap.wav).
void RegisterAudioLoaders(ResourceStore& store);

// Plays through the world's mixer; silent when the world has none or the sound is missing.
void PlaySound(World& world, const std::shared_ptr<const Sound>& sound);
// The same with the sound loaded from the store (a missing file is logged once by the store).
void PlaySound(World& world, std::string_view storePath);

}  // namespace engine
