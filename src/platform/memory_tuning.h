#pragma once
// Keeping freed memory in the process for the next use: scenes, laid faces and loaded models are
// rebuilt over and over in buffers of many megabytes, and handing such buffers back to the system
// after every build makes each rebuild pay for touching fresh pages again.

namespace qor::platform {

/// Serves buffers up to 32 MiB from the heap and gives memory back to the system only when more
/// than 256 MiB lie free at its top; called once at program start. Whether the allocator took it.
bool keepFreedMemory();

}  // namespace qor::platform
