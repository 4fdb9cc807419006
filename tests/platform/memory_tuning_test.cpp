#include "platform/memory_tuning.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qor::platform {
namespace {

#if defined(__GLIBC__)
TEST(MemoryTuning, AFreedLargeBufferStaysWithTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator replaces the one whose settings this checks";
#endif
    ASSERT_TRUE(keepFreedMemory());
    constexpr std::size_t kBytes = 8 << 20;  // above the allocator's default threshold for own mappings
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* buffer = std::malloc(kBytes);
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, 1, kBytes);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);  // served from the heap, not mapped on its own
    std::free(buffer);
    EXPECT_GE(mallinfo2().fordblks, kBytes);  // kept free in the heap for the next buffer
}
#endif

}  // namespace
}  // namespace qor::platform
