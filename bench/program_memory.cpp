// Every benchmark runs with the allocator settings the program starts with.
#include "platform/memory_tuning.h"

namespace {

[[maybe_unused]] const bool kFreedMemoryKept = qor::platform::keepFreedMemory();

}  // namespace
