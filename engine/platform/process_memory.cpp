#include "engine/platform/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TuneProcessAllocator() {
#if defined(__GLIBC__)
  // glibc raises its mmap threshold whenever a mapped block is freed, up to 32 MiB: after the
  // first texture copy is let go, later large blocks land in the heap instead, where freeing
  // them returns nothing and the heap's size depends on timing. A fixed threshold keeps every
  // large block mapped.
  constexpr int kLargeBlockBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace engine
