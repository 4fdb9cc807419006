#pragma once
// Lowering the priority of a background worker so that the user interface stays responsive.

namespace qor::platform {

/// Sets the calling thread below normal priority; a refusal by the system is ignored.
void lowerThreadPriority();
/// Sets the calling thread to the lowest priority; a refusal by the system is ignored.
void lowestThreadPriority();

}  // namespace qor::platform
