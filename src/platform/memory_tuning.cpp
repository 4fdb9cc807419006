#include "platform/memory_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qor::platform {

bool keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int kHeapBufferLimit = 32 << 20;  // the largest threshold the allocator accepts
    constexpr int kKeptAtTop = 256 << 20;
    // Setting the thresholds also stops the allocator from moving them as buffers come and go.
    return mallopt(M_MMAP_THRESHOLD, kHeapBufferLimit) == 1 && mallopt(M_TRIM_THRESHOLD, kKeptAtTop) == 1;
#else
    return true;  // the system's allocator keeps its own pools
#endif
}

}  // namespace qor::platform
