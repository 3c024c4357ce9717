// Heap tuning where the C library offers it.
#include "engine/platform/heap.h"

#include <cstddef>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keepLargeBuffersOffTheHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine
