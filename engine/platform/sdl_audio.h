#pragma once

#include <memory>

namespace engine {

class AudioMixer;

// The mixer for this run: SDL's audio device, or a silent one when headless or when no
// device opens (one log line says which; never an error).
std::shared_ptr<AudioMixer> OpenAudio(bool headless);

}  // namespace engine
