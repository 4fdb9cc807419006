#pragma once
// The processor time of the calling thread, which its waits for a core on a loaded machine do not
// count in.

namespace qor::platform {

/// The processor time the calling thread has used so far, in ms.
double threadProcessorMs();

}  // namespace qor::platform
