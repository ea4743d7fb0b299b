#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Why the bytes are not a whole TrueType/OpenType font, or empty when they are: the table
// directory of the first font must lie inside the file, and so must every table it lists. A
// font cut short fails here with the table that runs past the end, before any font library
// reads it (some would quietly drop such tables and draw blank letters).
std::string SfntDirectoryProblem(std::span<const unsigned char> bytes);

}  // namespace engine
