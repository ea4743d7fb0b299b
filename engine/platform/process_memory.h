#pragma once

namespace engine {

// Sets the C library's allocator up for this process: large blocks (decoded pictures, piece
// atlases, the GL driver's buffers) are mapped and unmapped on their own, so that memory freed
// goes back to the system at once and the heap does not depend on the order of frees. Call it
// first in main, before any thread starts. Does nothing where the allocator has no such knob.
void TuneProcessAllocator();

}  // namespace engine
