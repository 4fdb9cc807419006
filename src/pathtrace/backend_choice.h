#pragma once
// The choice of the photo backend: the environment switches of ray query and the process-wide
// memory of a failed ray-query render.

namespace qor::pathtrace {

/// False when QOR_PHOTO_RT is exactly "0" or a ray-query render has failed in this process.
bool rayQueryAllowed();
/// True when QOR_PHOTO_RT_SOFTWARE is exactly "1": processor-type Vulkan devices count.
bool softwareRayQuery();
/// Remembers that ray query failed in this process.
void markRayQueryFailed();
}  // namespace qor::pathtrace
