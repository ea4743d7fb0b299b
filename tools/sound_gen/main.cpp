// sound_gen OUTDIR: writes the game's sound effects as OUTDIR/<name>.wav.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sound_gen/effects.h"
#include "tools/sound_gen/synth.h"
#include "tools/sound_gen/wav_writer.h"

// Exits with 2 on wrong usage and 1 at the first file that fails, leaving those already written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_gen OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // The error code is not read here; a missing directory shows up when the file inside it cannot
  // be opened.
  std::filesystem::create_directories(dir, error);
  for (const soundgen::Effect& effect : soundgen::AllEffects()) {
    const std::vector<uint8_t> bytes = soundgen::WavBytes(effect.samples, soundgen::kSampleRate);
    const std::filesystem::path file = dir / (effect.name + ".wav");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since writing to an unopened stream fails.
    if (!out) {
      std::cerr << "sound_gen: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
